// Materials: shared between renderers, copied for one renderer on demand; shaders by name.
#include "engine/content/asset_file.h"
#include "engine/core/registry.h"
#include "engine/render/renderer.h"
#include "tests/support/fixture.h"

using namespace engine;

namespace {

// Checks who shares a material and who owns a copy, and what shaders, property values and texture
// placement a material holds. The helper creates one renderer per object around a given shared
// material, usually the fixture's paint. Reading material() on a renderer makes a private copy and
// puts it in place of the shared one, whereas sharedMaterial() hands out what is already there.
// Destroyed objects are checked only after a step.
class Materials : public testing_support::EngineTest {
protected:
    MeshRenderer* part(const std::string& name, Material* m) {
        auto* r = GameObject::Create(name)->AddComponent<MeshRenderer>();
        r->setSharedMaterial(m);
        return r;
    }
    // The base fixture is constructed before this member, so the shader lookup runs after the base
    // is set up.
    Material paint{Shader::Find("Standard")};
};

}  // namespace

TEST_F(Materials, ACopyIsMadeOnceForItsRendererWhileSharedChangesReachEveryUser) {
    paint.setName("Paint");
    MeshRenderer* body = part("Body", &paint);
    MeshRenderer* cab = part("Cab", &paint);
    MeshRenderer* hood = part("Hood", &paint);

    // This first call is what makes the copy; a mere read therefore changes which material the
    // body uses.
    Material* own = body->material();
    ASSERT_TRUE(own);
    EXPECT_NE(own, &paint);
    EXPECT_EQ(own->name(), "Paint (Instance)");
    EXPECT_EQ(body->material(), own);  // the same copy from then on
    // The copy has also replaced the shared material of this renderer, so both getters now agree.
    EXPECT_EQ(body->sharedMaterial(), own);

    own->SetColor("_Color", Color::red());
    // Painting the copy red leaves the original white, as cab and hood still use it.
    EXPECT_EQ(paint.color(), Color::white());
    cab->sharedMaterial()->SetColor("_Color", Color::blue());
    // The cab's change shows on the hood because both point to the same paint, while the body
    // keeps its red.
    EXPECT_EQ(hood->sharedMaterial()->color(), Color::blue());
    EXPECT_EQ(body->material()->color(), Color::red());

    // The cab takes the body's material as its shared one: one paint for both.
    cab->setSharedMaterial(body->sharedMaterial());
    // Taking sharedMaterial() hands over the body's copy itself, so no further instance is made.
    EXPECT_EQ(cab->sharedMaterial()->color(), Color::red());

    // A copy goes with its renderer, also when the game destroyed it first.
    Handle<Material> copy(own);
    Destroy(body->gameObject());
    step();
    // Only the body's object was destroyed, yet its copy went too and the handle reads as empty.
    EXPECT_FALSE(copy);
    Material* hoodCopy = hood->material();
    // The copy and then its owner are destroyed in the same frame. The renderer's own clean-up
    // must cope with a copy that is already on its way out, hence the check for no errors.
    Destroy(hoodCopy);
    Destroy(hood->gameObject());
    step();
    EXPECT_EQ(errors(), 0);
}

TEST_F(Materials, ARendererWithoutMaterialHasNoCopyToGive) {
    auto* r = GameObject::Create("Bare")->AddComponent<MeshRenderer>();
    // With nothing to copy, material() gives null instead of creating a default material.
    EXPECT_EQ(r->material(), nullptr);
    EXPECT_TRUE(r->materials().empty());
}

TEST_F(Materials, ShadersAreFoundByTheNamesTheGameUses) {
    for (const char* name : {"Standard", "Standard (Specular setup)", "Mobile/Diffuse", "Legacy Shaders/Diffuse",
                             "Unlit/Texture", "UI/Default"}) {
        Shader* s = Shader::Find(name);
        ASSERT_TRUE(s) << name;
        EXPECT_EQ(s->name(), name);
        // A second lookup returns the same shader object, so shaders can be compared by pointer.
        EXPECT_EQ(Shader::Find(name), s);
    }
    EXPECT_EQ(Shader::Find("Standard")->renderType(), "Opaque");
    EXPECT_EQ(Shader::Find("Unlit/Transparent")->renderQueue(), 3000);
    EXPECT_EQ(Shader::Find("Weather/Windscreen Drops")->renderQueue(), 3000);  // drawn over the glass
    EXPECT_EQ(Shader::Find("Hidden/Nope"), nullptr);
    EXPECT_EQ(Shader::Find("standard"), nullptr);  // names are exact
}

TEST_F(Materials, PropertiesAndKeywords) {
    paint.SetTexture("_DetailAlbedoMap", nullptr);
    // Setting a slot to null is allowed, both before it ever held a texture and afterwards.
    EXPECT_EQ(paint.GetTexture("_DetailAlbedoMap"), nullptr);
    Texture red;
    paint.SetTexture("_DetailAlbedoMap", &red);
    EXPECT_EQ(paint.GetTexture("_DetailAlbedoMap"), &red);
    paint.SetTexture("_DetailAlbedoMap", nullptr);  // the plain, unpainted material
    EXPECT_EQ(paint.GetTexture("_DetailAlbedoMap"), nullptr);

    // A float that was never set reads as 0 here instead of failing.
    EXPECT_FLOAT_EQ(paint.GetFloat("_SpecularHighlights"), 0);
    paint.SetFloat("_SpecularHighlights", 1);
    EXPECT_FLOAT_EQ(paint.GetFloat("_SpecularHighlights"), 1);
    paint.SetColor("_EmisColor", Color(0.2f, 0.2f, 0.2f, 1));
    EXPECT_TRUE(paint.HasProperty("_EmisColor"));
    // This property was never set on the material, so it is reported as absent, unlike the colour
    // set just above.
    EXPECT_FALSE(paint.HasProperty("_Glossiness"));

    paint.EnableKeyword("_SPECULARHIGHLIGHTS_OFF");
    paint.EnableKeyword("_SPECULARHIGHLIGHTS_OFF");
    EXPECT_TRUE(paint.IsKeywordEnabled("_SPECULARHIGHLIGHTS_OFF"));
    // Keywords behave as a set: enabling one twice stores it once, so a single disable removes it.
    EXPECT_EQ(paint.shaderKeywords().size(), 1u);
    paint.DisableKeyword("_SPECULARHIGHLIGHTS_OFF");
    EXPECT_FALSE(paint.IsKeywordEnabled("_SPECULARHIGHLIGHTS_OFF"));

    EXPECT_EQ(paint.renderQueue(), 2000);
    paint.setShader(Shader::Find("Legacy Shaders/Transparent/Diffuse"));
    // Until a queue is set by hand it follows the shader, moving from 2000 to 3000 with the new
    // one. The explicit 2450 then takes precedence.
    EXPECT_EQ(paint.renderQueue(), 3000);
    paint.setRenderQueue(2450);
    EXPECT_EQ(paint.renderQueue(), 2450);

    Material copy(paint);
    EXPECT_EQ(copy.shader(), paint.shader());
    EXPECT_FLOAT_EQ(copy.GetFloat("_SpecularHighlights"), 1);
    // The copy takes over the explicit queue as well, not the 3000 of its shader.
    EXPECT_EQ(copy.renderQueue(), 2450);
}

TEST_F(Materials, TexturePlacementRepeatsAndShiftsPerSlotAndTravelsWithCopiesAndContent) {
    EXPECT_EQ(paint.mainTextureScale(), Vector2(1, 1));
    EXPECT_EQ(paint.mainTextureOffset(), Vector2(0, 0));
    paint.setMainTextureScale({1, 40});  // a long road ribbon
    paint.setMainTextureOffset({0.5f, 0});
    EXPECT_EQ(paint.mainTexture(), nullptr);  // placing a slot puts no texture in it
    Texture asphalt;
    paint.setMainTexture(&asphalt);
    EXPECT_EQ(paint.mainTextureScale(), Vector2(1, 40));  // a new texture keeps its placement
    // Placement belongs to each slot: the main texture's 1 by 40 leaves the detail slot at its
    // default.
    EXPECT_EQ(paint.GetTextureScale("_DetailAlbedoMap"), Vector2(1, 1));

    Material copy(paint);
    EXPECT_EQ(copy.mainTextureScale(), Vector2(1, 40));
    EXPECT_EQ(copy.mainTextureOffset(), Vector2(0.5f, 0));

    std::string error;
    // The slot is given with a null texture, so its scale and offset must be read even when there
    // is no texture to load.
    auto loaded = BuildAsset(nlohmann::json::parse(R"({"Material": {"shader": "Standard", "textures": [
        {"name": "_DetailAlbedoMap", "texture": null, "scale": [8, 8], "offset": [0.25, 0]}]}})"),
                             "test", error);
    ASSERT_TRUE(loaded) << error;
    auto* m = dynamic_cast<Material*>(loaded.get());
    ASSERT_TRUE(m);
    EXPECT_EQ(m->GetTextureScale("_DetailAlbedoMap"), Vector2(8, 8));
    // 0.25 and 0.5 have exact float forms, so exact comparison works here.
    EXPECT_EQ(m->GetTextureOffset("_DetailAlbedoMap"), Vector2(0.25f, 0));
    // A slot the content does not mention keeps the default scale of 1.
    EXPECT_EQ(m->mainTextureScale(), Vector2(1, 1));
}
