// What a camera's post-processing asks the front-end to draw.
#include <cmath>

#include "engine/core/gameobject.h"
#include "engine/core/registry.h"
#include "engine/settings/settings.h"
#include "packages/posteffects/post_processing_behaviour.h"
#include "tests/support/fixture.h"

using namespace posteffects;

namespace {
// Gives each test a camera with the component but no profile; a test hands over the fixture's
// profile by address, so later changes to it are seen without assigning it again.
class PostEffects : public testing_support::EngineTest {
protected:
    PostProcessingProfile profile;
    engine::GameObject* camera = engine::GameObject::Create("Main Camera");
    PostProcessingBehaviour* post = camera->AddComponent<PostProcessingBehaviour>();
};
}  // namespace

TEST_F(PostEffects, DrawsOnlyWhatIsSwitchedOnWithTheProfilesSettings) {
    EXPECT_FALSE(post->effectiveValues().colorGrading);  // no profile yet
    post->profile = &profile;
    // In a fresh profile the effects start switched off, so having a profile is not enough to
    // draw.
    EXPECT_FALSE(post->effectiveValues().colorGrading);
    EXPECT_FALSE(post->effectiveValues().bloom);
    EXPECT_EQ(post->effectiveValues().exposureScale, 1);

    // A night picture: colour grading lifts the exposure by 1.5 stops, bloom is on.
    ColorGradingModel::Settings night = profile.colorGrading.settings;
    night.postExposure = 1.5f;
    profile.colorGrading.settings = night;
    profile.colorGrading.enabled = true;
    profile.bloom.enabled = true;
    profile.bloom.settings.intensity = 0.8f;
    PostEffectValues v = post->effectiveValues();
    EXPECT_TRUE(v.colorGrading);
    EXPECT_FLOAT_EQ(v.postExposure, 1.5f);
    // A stop doubles the light, so 1.5 stops scale it by 2 to the power of 1.5, about 2.83.
    EXPECT_FLOAT_EQ(v.exposureScale, std::exp2(1.5f));
    EXPECT_TRUE(v.bloom);
    EXPECT_FLOAT_EQ(v.bloomIntensity, 0.8f);

    // Bloom off leaves the grading; the component off draws nothing.
    profile.bloom.enabled = false;
    // The values are a snapshot, so they have to be fetched again after the profile changes.
    v = post->effectiveValues();
    EXPECT_FALSE(v.bloom);
    EXPECT_EQ(v.bloomIntensity, 0);
    EXPECT_TRUE(v.colorGrading);
    post->setEnabled(false);
    EXPECT_FALSE(post->effectiveValues().colorGrading);
    // The neutral scale is 1 and not 0, which would turn the picture black.
    EXPECT_EQ(post->effectiveValues().exposureScale, 1);
}

TEST_F(PostEffects, ContentCanNameTheComponentAndTheProfile) {
    ASSERT_NE(engine::ComponentRegistry::instance().find("PostProcessingBehaviour"), nullptr);
    const engine::AssetType* type = engine::AssetRegistry::instance().find("PostProcessingProfile");
    ASSERT_NE(type, nullptr);
    // The created asset lives until the end of this statement, long enough for the cast to check
    // its type.
    EXPECT_NE(dynamic_cast<PostProcessingProfile*>(type->create().get()), nullptr);
}

TEST_F(PostEffects, ColourGradingBuildsItsLookupsInTheFormatOfTheStoredBandAndTheDevice) {
    struct Case {
        int band;
        const char* device;
        TextureFormat expected;
    };
    // The device is set through a free function and not on the fixture, so the test saves it here
    // and puts it back at the end.
    const GraphicsDevice before = CurrentGraphicsDevice();
    post->profile = &profile;
    profile.colorGrading.enabled = true;
    // The second case fails on the band and the third on the device name, while the reported
    // half-float support stays the same.
    for (Case c : {Case{2, "AMD Radeon RX 6600", TextureFormat::RGBAHalf}, {1, "AMD Radeon RX 6600", TextureFormat::RGBA32},
                   {2, "Mali-G76 MC4", TextureFormat::RGBA32}}) {
        engine::Settings::SetInt("qlty", c.band);
        SetGraphicsDevice({.name = c.device, .api = GraphicsApi::OpenGLCore, .halfFloatTextures = true,
                           .halfFloatRenderTargets = true});
        // Band and device change between calls with the same component, so the format must be
        // worked out at each call and not kept from the first.
        EXPECT_EQ(post->effectiveValues().lookupFormat, c.expected) << c.band << " " << c.device;
    }
    SetGraphicsDevice(before);
    // The stored band is still 2 from the last case, so only the restored device can be the reason
    // for plain bytes.
    EXPECT_EQ(post->effectiveValues().lookupFormat, TextureFormat::RGBA32) << "headless: no half floats known";
}
