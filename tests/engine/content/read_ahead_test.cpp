// Scene loads whose files are read and parsed on workers first: the scene comes out as a
// load on the main thread alone builds it, faults read the same, and nothing read ahead
// outlives its load.
#include "engine/app/scene_manager.h"
#include "engine/assets/resources.h"
#include "engine/render/material.h"
#include "tests/engine/content/content_fixture.h"

using namespace engine;
using namespace content_test;

namespace {

class ReadAheadTest : public ContentTest {
protected:
    ReadAheadTest() {
        write("resources/Props/Lamp.json", R"({
          "components": [{"ContentProbe": {"paint": "Paint/Lit", "label": "Paint/Spare"}}],
          "children": [{"name": "Bulb", "components": [{"ContentPart": {"id": 3}}]}]})");
        write("resources/Paint/Lit.json",
              R"({"Material": {"textures": [{"name": "_MainTex", "texture": "Pics/Check"}],
                             "colors": [{"name": "_Color", "value": "#00FF00"}]}})");
        write("resources/Paint/Spare.json", R"({"Material": {"colors": [{"name": "_Color", "value": "#0000FF"}]}})");
        // A 2 x 1 picture, red then green, as an uncompressed TGA.
        std::string tga = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 1, 0, 32, 0x28};
        tga += std::string{0, 0, '\xff', '\xff', 0, '\xff', 0, '\xff'};  // BGRA
        write("resources/Pics/Check.tga", tga);
        write("scenes/Menu.json", R"({"objects": [{"name": "Menu"}]})");
        write("scenes/Yard.json", R"({"objects": [
          {"name": "Depot", "children": [{"template": "Props/Lamp", "name": "Lamp"}]},
          {"name": "Sign", "components": [{"ContentProbe": {"paint": "Paint/Lit", "count": 2}}]}]})");
        useScenes({"Menu", "Yard"});
        loadScene("Menu");
    }
    // As the menu loads the drive: the progress frames, then the switch.
    bool loadAsync(const std::string& name) {
        auto op = SceneManager::LoadSceneAsync(name);
        for (int i = 0; i < 10 && !op->isDone(); ++i) step();
        return op->isDone() && SceneManager::GetActiveScene()->name() == name;
    }
};

}  // namespace

TEST_F(ReadAheadTest, AnAsynchronousLoadBuildsTheSceneWithItsTemplatesAssetsAndPictures) {
    ASSERT_TRUE(loadAsync("Yard"));
    EXPECT_EQ(errors(), 0);
    GameObject* lamp = Scene::Find("Depot/Lamp");
    ASSERT_TRUE(lamp);
    EXPECT_EQ(lamp->transform()->Find("Bulb")->gameObject()->GetComponent<ContentPart>()->id, 3);
    auto* sign = Scene::Find("Sign")->GetComponent<ContentProbe>();
    EXPECT_EQ(sign->count, 2);
    Material* paint = sign->paint.get();
    ASSERT_TRUE(paint);
    EXPECT_EQ(paint, lamp->GetComponent<ContentProbe>()->paint.get());  // one asset, loaded once
    EXPECT_EQ(paint->color(), Color(0, 1, 0, 1));
    const Texture* picture = paint->mainTexture();
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->width, 2);
    EXPECT_EQ((std::vector<std::uint8_t>(picture->rgba.begin(), picture->rgba.end())),
              (std::vector<std::uint8_t>{255, 0, 0, 255, 0, 255, 0, 255}));
}

TEST_F(ReadAheadTest, AResourceReadAheadButNotUsedIsReadAfreshLater) {
    // "Paint/Spare" is only a text in the lamp: read ahead, never asked for by the load.
    ASSERT_TRUE(loadAsync("Yard"));
    write("resources/Paint/Spare.json", R"({"Material": {"colors": [{"name": "_Color", "value": "#FF00FF"}]}})");
    auto* spare = Resources::Load<Material>("Paint/Spare");
    ASSERT_TRUE(spare);
    EXPECT_EQ(spare->color(), Color(1, 0, 1, 1));
}

TEST_F(ReadAheadTest, ABrokenResourceFoundAheadRefusesTheSceneWithItsReason) {
    for (bool async : {true, false}) {
        SCOPED_TRACE(async ? "asynchronous load" : "load at once");
        write("resources/Props/Lamp.json", R"({"components": [}})");
        Debug::clearCaptured();
        if (async) EXPECT_FALSE(loadAsync("Yard"));
        else EXPECT_FALSE(loadScene("Yard"));
        EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Menu");
        ASSERT_GE(errors(), 1);
        EXPECT_TRUE(Debug::contains("resources/Props/Lamp.json: malformed JSON"));
    }
}
