// Resources by path: templates that never wake, cached assets, pictures, unload requests.
#include "engine/assets/resources.h"
#include "engine/core/runtime.h"
#include "tests/engine/content/content_fixture.h"

using namespace engine;
using namespace content_test;

namespace {

// Loads resources by path and checks what the cache hands back. The fixture writes a template and
// a material before each test, and a test that needs a picture writes it itself. The tests then
// follow a resource through its life: the first load builds it, later loads return the same
// pointer, unload requests leave it usable, and only destroying it makes the next load read the
// file again. Templates stay asleep in a scene of their own, and only their copies wake.
class ResourcesTest : public ContentTest {
protected:
    ResourcesTest() {
        write("resources/Props/Lamp.json", R"({
          "components": [{"ContentProbe": {"target": "Bulb", "part": "Bulb"}}],
          "children": [{"name": "Bulb", "components": [{"ContentPart": {"id": 3}}]}]})");
        write("resources/Paint/Blue.json", R"({"Material": {"colors": [{"name": "_Color", "value": "#0000FF"}]}})");
    }
    // A 2 x 1 picture, red then green, as an uncompressed TGA.
    void writePicture(const std::string& file) {
        // Built from a list of chars because the data holds zero bytes, which would end a string
        // made from a plain literal.
        std::string tga = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 1, 0, 32, 0x28};
        tga += std::string{0, 0, '\xff', '\xff', 0, '\xff', 0, '\xff'};  // BGRA
        write(file, tga);
    }
};

}  // namespace

TEST_F(ResourcesTest, TemplatesGetNoCallbacksAndTheirCopiesAreRemappedAndWoken) {
    GameObject* tpl = Resources::Load("Props/Lamp");
    ASSERT_TRUE(tpl);
    EXPECT_EQ(tpl->name(), "Lamp");
    EXPECT_EQ(tpl->scene(), rt.templates());
    EXPECT_FALSE(tpl->activeInHierarchy());
    EXPECT_EQ(Resources::Load("Props/Lamp"), tpl);  // loaded once
    EXPECT_EQ(Resources::Load<ContentProbe>("Props/Lamp"), tpl->GetComponent<ContentProbe>());
    // Runs a few frames to give a wrongly placed template the chance to wake before the journal is
    // checked.
    step(3);
    EXPECT_TRUE(journal().empty());
    EXPECT_EQ(Scene::Find("Lamp"), nullptr);  // templates are not in the game's scenes

    GameObject* copy = Instantiate(tpl);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->name(), "Lamp(Clone)");
    // The parent wakes before its child, and only the copy's root takes the "(Clone)" suffix.
    EXPECT_EQ(journal(), (std::vector<std::string>{"Lamp(Clone).Awake", "Bulb.Awake"}));
    auto* probe = copy->GetComponent<ContentProbe>();
    EXPECT_EQ(probe->target.get(), copy->transform()->Find("Bulb")->gameObject());
    EXPECT_EQ(probe->part.get(), copy->transform()->Find("Bulb")->gameObject()->GetComponent<ContentPart>());
    // Remapping must alter the copy alone; the template still points at its own Bulb.
    EXPECT_EQ(tpl->GetComponent<ContentProbe>()->target.get(), tpl->transform()->Find("Bulb")->gameObject());
}

TEST_F(ResourcesTest, MissingAndUnsafePathsGiveNull) {
    EXPECT_EQ(Resources::Load("Props/Nope"), nullptr);
    EXPECT_EQ(Resources::Load<Texture>("Truck/Colors/Grey"), nullptr);
    EXPECT_EQ(errors(), 0);  // absence is an answer, not a fault
    EXPECT_EQ(Resources::Load("../outside"), nullptr);
    EXPECT_EQ(Resources::Load<Material>("/etc/passwd"), nullptr);
    // One error for each of the two refused paths, where the two absent resources above logged
    // none.
    EXPECT_EQ(errors(), 2);
    // The wrong kind of resource reads as absent for a typed load.
    EXPECT_EQ(Resources::Load<Texture>("Paint/Blue"), nullptr);
}

TEST_F(ResourcesTest, AssetsAreCachedAndPicturesServeAsTexturesAndSprites) {
    Material* blue = Resources::Load<Material>("Paint/Blue");
    ASSERT_TRUE(blue);
    EXPECT_EQ(blue->name(), "Blue");
    EXPECT_EQ(blue->resourcePath(), "Paint/Blue");
    EXPECT_EQ(blue->color(), Color(0, 0, 1, 1));
    EXPECT_EQ(Resources::Load<Material>("Paint/Blue"), blue);

    writePicture("resources/Truck/Colors/Red.tga");
    Texture* red = Resources::Load<Texture>("Truck/Colors/Red");
    ASSERT_TRUE(red);
    EXPECT_EQ(red->width, 2);
    EXPECT_EQ(red->height, 1);
    // The file stores blue first, so the loader has to swap the channels to give red, then green,
    // as RGBA.
    EXPECT_EQ(red->rgba, (std::vector<std::uint8_t>{255, 0, 0, 255, 0, 255, 0, 255}));
    Sprite* sprite = Resources::Load<Sprite>("Truck/Colors/Red");
    ASSERT_TRUE(sprite);
    // The sprite is made over the texture already in the cache, not over a second copy of the
    // picture.
    EXPECT_EQ(sprite->texture.get(), red);
    EXPECT_EQ(sprite->rect, (Rect{0, 0, 2, 1}));
    EXPECT_EQ(Resources::Load<Sprite>("Truck/Colors/Red"), sprite);
    // Texture and sprite are cached side by side under one path, so loading one does not push out
    // the other.
    EXPECT_EQ(Resources::Load<Texture>("Truck/Colors/Red"), red);
}

TEST_F(ResourcesTest, UnloadRequestsAreCountedAndCachedAssetsStayUsable) {
    Material* blue = Resources::Load<Material>("Paint/Blue");
    Resources::UnloadUnusedAssets();
    Resources::UnloadUnusedAssets();
    Resources::UnloadAllAssetBundles(true);
    EXPECT_EQ(Resources::unloadUnusedAssetsCount(), 2);
    EXPECT_EQ(Resources::unloadAllAssetBundlesCount(), 1);
    EXPECT_EQ(Resources::Load<Material>("Paint/Blue"), blue);
    EXPECT_EQ(blue->color(), Color(0, 0, 1, 1));

    // Counters belong to the runtime: a fresh one starts at zero.
    {
        // The new runtime is the current one while it lives, and the outer one takes over again
        // when the block ends, so its count of 2 can be read afterwards.
        Runtime other;
        EXPECT_EQ(Resources::unloadUnusedAssetsCount(), 0);
    }
    EXPECT_EQ(Resources::unloadUnusedAssetsCount(), 2);
}

TEST_F(ResourcesTest, ADestroyedAssetIsForgottenAndLoadedAfresh) {
    Material* blue = Resources::Load<Material>("Paint/Blue");
    Handle<Material> watch(blue);
    Destroy(blue);
    // The destroyed asset is gone once a frame has run, so blue must not be used after this; the
    // handle is what can still be asked.
    step();
    EXPECT_FALSE(watch);
    Material* again = Resources::Load<Material>("Paint/Blue");
    // The new pointer is not compared with the old one, since the allocator may hand out the same
    // address again.
    ASSERT_TRUE(again);
    EXPECT_EQ(again->color(), Color(0, 0, 1, 1));
}
