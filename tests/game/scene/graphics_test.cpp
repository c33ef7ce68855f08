// The driving scene applies the stored graphics and control settings at start and follows
// the time of day with exposure, reflections, cab glow and the sun light.
#include <gtest/gtest.h>

#include "engine/app/application.h"
#include "engine/app/scene_manager.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio_listener.h"
#include "engine/content/content_scenes.h"
#include "engine/core/scene.h"
#include "engine/render/quality_settings.h"
#include "engine/render/render_settings.h"
#include "engine/render/screen.h"
#include "engine/settings/settings.h"
#include "engine/time/datetime.h"
#include "engine/ui/rect_transform.h"
#include "game/cameras/camera_mouse_orbit.h"
#include "game/persistence/keys.h"
#include "game/persistence/prefs.h"
#include "game/scene/init.h"
#include "packages/posteffects/post_processing_behaviour.h"
#include "packages/sky/sky_controller.h"
#include "packages/vehicle/camera_rig.h"
#include "packages/vehicle/car_controller.h"
#include "tests/support/content_scene.h"
#include "tests/support/fixture.h"

namespace {

using namespace engine;
using game::Init;
namespace Keys = game::Keys;
using game::Prefs;

// Fixture for a drive at a chosen hour. Stored settings are written before start(), which applies
// them, or afterwards together with a direct call to the Init method that reads them again.
class Graphics : public testing_support::EngineTest {
protected:
    Graphics() { Application::setPlatform(RuntimePlatform::Android); }

    // The date is fixed at 21 June and only the hour varies, so day or night depends on the
    // argument alone; the default is noon.
    void start(int hour = 12) {
        Prefs::FirstRun = false;
        Prefs::Time = DateTime::Make(2026, 6, 21, hour).ticks;
        ASSERT_EQ(testing_support::LoadContentScene("Main"), "");
        step();
        ASSERT_EQ(errors(), 0);
    }
    static Init* init() { return Scene::FindWithTag("MainCamera")->GetComponent<Init>(); }
    static posteffects::PostProcessingBehaviour* post() {
        return Scene::FindWithTag("MainCamera")->GetComponent<posteffects::PostProcessingBehaviour>();
    }
    // The camera's component uses this same profile object, as the post-effects test checks, so
    // its switches can be read here even when the camera has no component.
    static posteffects::PostProcessingProfile* profile() {
        return Resources::Load<posteffects::PostProcessingProfile>("PostProfile");
    }
    static sky::SkyController* sky() { return Scene::FindObjectOfType<sky::SkyController>(); }
};

// The longer stored side becomes the width, so 1080 x 2340 with divisor 1 gives 2340 x 1080, and
// 1920 x 1080 with 1.5 gives 1280 x 720. The division starts from the stored size each time and
// does not build up: the third case gives 1920 / 2 = 960, not 1280 / 2 = 640.
TEST_F(Graphics, TheResolutionDivisorShrinksTheStoredNativeSizeInLandscape) {
    struct Case {
        int storedWidth, storedHeight;
        float divisor;
        int width, height;
    };
    const Case cases[] = {{1080, 2340, 1, 2340, 1080}, {1920, 1080, 1.5f, 1280, 720}, {1920, 1080, 2, 960, 540}};
    Prefs::Resolution = 1;
    start();
    for (const Case& c : cases) {
        Settings::SetInt(Keys::ScreenWidth, c.storedWidth);
        Settings::SetInt(Keys::ScreenHeight, c.storedHeight);
        init()->SetResolution(c.divisor);
        EXPECT_EQ(Screen::width(), c.width) << c.divisor;
        EXPECT_EQ(Screen::height(), c.height) << c.divisor;
        EXPECT_FLOAT_EQ(Prefs::Resolution, c.divisor);
        // The rig returns its orbit under a more general type, so the cast also checks that the
        // game's own orbit is in use.
        auto* orbit = dynamic_cast<game::CameraMouseOrbit*>(init()->vcc->mouseOrbit());
        ASSERT_NE(orbit, nullptr);
        // The base speed stays as it is and the underscored one is derived from it, so repeated
        // changes of resolution do not multiply up.
        EXPECT_FLOAT_EQ(orbit->_horizontalSpeed, orbit->horizontalSpeed * c.divisor);
        EXPECT_FLOAT_EQ(orbit->_verticalSpeed, orbit->verticalSpeed * c.divisor);
    }
    // A damaged stored divisor leaves the screen as it was.
    init()->SetResolution(0);
    // 960 is left over from the last case. A divisor of 0 has to be turned away before the
    // division.
    EXPECT_EQ(Screen::width(), 960);
}

// Goes through off, on and off again. _setPostEffects() has to be called after a change, since
// that is what reads the preferences again; the high dynamic range of the sky stays off while
// colour grading is off.
TEST_F(Graphics, PostEffectsComeAndGoWithTheSettings) {
    Prefs::ColorGrading = false;
    Prefs::Bloom = false;
    start();
    EXPECT_EQ(post(), nullptr) << "both off: no post-processing on the camera";

    Prefs::Bloom = true;
    init()->_setPostEffects();
    ASSERT_NE(post(), nullptr);
    EXPECT_EQ(post()->profile.get(), profile());
    EXPECT_TRUE(profile()->bloom.enabled) << "by day bloom follows the setting";
    EXPECT_FALSE(profile()->colorGrading.enabled);
    EXPECT_FALSE(sky()->highDynamicRange);

    Prefs::Bloom = false;
    init()->_setPostEffects();
    // The component is there directly after switching on, but is looked for as gone only after a
    // frame has run.
    step();
    EXPECT_EQ(post(), nullptr);
    EXPECT_EQ(errors(), 0);
}

// Starts at one in the morning with both effects stored as on, so bloom being off comes from the
// night and not from the setting. The exposure is compared in Init and in the profile, because the
// value has to reach the profile to be seen.
TEST_F(Graphics, ANightStartWithColourGradingOpensAtNightExposureWithTheSunOff) {
    Prefs::ColorGrading = true;
    Prefs::Bloom = true;
    start(1);
    ASSERT_TRUE(sky()->isNight());
    EXPECT_FLOAT_EQ(init()->exposure, 1.5f);
    EXPECT_TRUE(init()->nightSet);
    EXPECT_TRUE(profile()->colorGrading.enabled);
    EXPECT_FLOAT_EQ(profile()->colorGrading.settings.postExposure, 1.5f);
    EXPECT_FALSE(profile()->bloom.enabled) << "no bloom at night";
    EXPECT_TRUE(sky()->highDynamicRange);
    EXPECT_FALSE(sky()->lightSource->enabled()) << "the sun is switched off by night";
    EXPECT_FLOAT_EQ(RenderSettings::reflectionIntensity(), 0.25f) << "reflections never go below a quarter";

    // Morning comes: the next adjustment switches the sun back on with bloom.
    sky()->setHour(12);
    // Seventy frames, a little over a second, since the change to day is made by a later
    // adjustment and not by setHour() itself.
    step(70);
    EXPECT_TRUE(sky()->lightSource->enabled());
    EXPECT_TRUE(profile()->bloom.enabled);
    EXPECT_FALSE(init()->nightSet);
    EXPECT_GT(RenderSettings::reflectionIntensity(), 0.9f);
}

// The glow is the fog colour raised by a fixed amount: 0.1 on red and 1 on alpha, so a fog red of
// 0.5 gives 0.6.
TEST_F(Graphics, TheCabGlowFollowsTheFogColour) {
    start();
    Color fog = sky()->fogColor();
    Color glow = init()->interior->GetColor("_EmisColor");
    EXPECT_NEAR(glow.r, fog.r + 0.1f, 1e-5f);
    EXPECT_NEAR(glow.a, fog.a + 1, 1e-5f);
}

// Each preference is given a value with an effect that can be seen after start-up, and all are
// stored before it, as nothing is applied again later in this test.
TEST_F(Graphics, StoredPresetManualGearVolumeAndShadowsAreApplied) {
    Prefs::Quality = "Low";
    Prefs::Gear = "Manual";
    Prefs::Controller = 2;
    Prefs::Audio = 0.4f;
    Prefs::Shadows = "Off";
    start();
    EXPECT_FALSE(Scene::FindObjectOfType<vehicle::CarController>()->automaticGear);
    // The two gear widgets exclude each other: the automatic one must not be found while the
    // manual one is.
    EXPECT_EQ(Scene::Find("UI/Controls/Gear"), nullptr);
    GameObject* down = Scene::Find("UI/Controls/ManualGear/Down");
    ASSERT_NE(down, nullptr);
    auto* rect = static_cast<RectTransform*>(down->transform());
    // Size and place belong to the stored Controller value 2, so changing that layout means
    // changing these numbers.
    EXPECT_EQ(rect->sizeDelta(), (Vector2{160, 85}));
    EXPECT_EQ(rect->anchoredPosition(), (Vector2{-294.7f, 42.3f}));
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.4f);
    EXPECT_EQ(sky()->lightSource->shadows, LightShadows::None);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0) << "the stored preset";
}

}  // namespace
