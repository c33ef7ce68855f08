// The rain's strength scales drops and sound; switching it off silences both.
#include "engine/core/gameobject.h"
#include "packages/rain/rain_controller.h"
#include "tests/support/fixture.h"

using engine::GameObject;
using rain::RainController;

namespace {
// Checks that one strength value drives a rain component's emission, drop count and sound, and
// that all of them drop to zero while the component or its object is switched off. The fixture
// gives each test a fresh object carrying the component, with no camera and no sound source; the
// tests add those where they need them. Computed values are read straight after a setter, but the
// audio source is given a step to catch up with a changed strength.
class Rain : public testing_support::EngineTest {
protected:
    GameObject* object = GameObject::Create("Rain");
    RainController* rainfall = object->AddComponent<RainController>();
};
}  // namespace

TEST_F(Rain, IntensityScalesDropsAndSound) {
    rainfall->maxEmission = 2000;
    rainfall->maxVolume = 0.8f;
    rainfall->areaSize = {40, 20, 40};
    rainfall->fallSpeed = 10;  // a drop spends two seconds in the box
    struct Case {
        float set, intensity, emission, volume;
        int drops;
    };
    // At 0.25 the rate is 0.25 * 2000 = 500 drops a second, and two seconds of fall keep 500 * 2 =
    // 1000 in the air. The settings 1.7 and -0.3 must be held to 1 and 0.
    for (Case c : {Case{0, 0, 0, 0, 0}, Case{0.25f, 0.25f, 500, 0.2f, 1000}, Case{0.6f, 0.6f, 1200, 0.48f, 2400},
                   Case{1, 1, 2000, 0.8f, 4000}, Case{1.7f, 1, 2000, 0.8f, 4000}, Case{-0.3f, 0, 0, 0, 0}}) {
        rainfall->setIntensity(c.set);
        EXPECT_FLOAT_EQ(rainfall->intensity(), c.intensity) << c.set;
        EXPECT_FLOAT_EQ(rainfall->emissionRate(), c.emission) << c.set;
        EXPECT_FLOAT_EQ(rainfall->soundVolume(), c.volume) << c.set;
        EXPECT_EQ(rainfall->particles().dropCount, c.drops) << c.set;
        EXPECT_EQ(rainfall->isRaining(), c.intensity > 0) << c.set;
    }
}

TEST_F(Rain, ATunnelOrADrySpellStopsTheRainAndItComesBackAtTheSameStrength) {
    rainfall->setIntensity(0.7f);
    rainfall->setEnabled(false);  // inside a tunnel
    EXPECT_FALSE(rainfall->isRaining());
    EXPECT_EQ(rainfall->emissionRate(), 0);
    EXPECT_EQ(rainfall->soundVolume(), 0);
    EXPECT_EQ(rainfall->particles().dropCount, 0);
    // The strength is not set again, so 0.7 has to survive being disabled.
    rainfall->setEnabled(true);
    EXPECT_FLOAT_EQ(rainfall->emissionRate(), 0.7f * rainfall->maxEmission);

    object->SetActive(false);  // the weather hides the rain between showers
    EXPECT_EQ(rainfall->soundVolume(), 0);
    object->SetActive(true);
    EXPECT_FLOAT_EQ(rainfall->soundVolume(), 0.7f * rainfall->maxVolume);
}

TEST_F(Rain, FallsAroundTheMainCamera) {
    // With no camera created yet, the box centres on the rain's own object.
    object->transform()->setPosition({5, 0, 5});
    EXPECT_EQ(rainfall->particles().center, (engine::Vector3{5, 0, 5}));
    GameObject* camera = GameObject::Create("Main Camera");
    camera->setTag("MainCamera");
    camera->transform()->setPosition({300, 12, -40});
    EXPECT_EQ(rainfall->particles().center, (engine::Vector3{300, 12, -40}));
}

TEST_F(Rain, TheRainSoundFollowsTheShowerAndStopsInTunnels) {
    engine::AudioClip noise;  // synthesised by the front-end, so no samples here
    noise.lengthSeconds = 2;
    auto* source = GameObject::Create("RainSound")->AddComponent<engine::AudioSource>();
    source->clip = &noise;
    source->loop = true;
    rainfall->sound = source;
    step();
    EXPECT_FALSE(source->isPlaying());
    rainfall->setIntensity(0.5f);
    step();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->volume, 0.5f * rainfall->maxVolume);
    // No step follows this, so disabling has to stop the source at once.
    rainfall->setEnabled(false);  // a tunnel
    EXPECT_FALSE(source->isPlaying());
    rainfall->setEnabled(true);
    step();
    EXPECT_TRUE(source->isPlaying());
    rainfall->setIntensity(0);
    step();
    EXPECT_FALSE(source->isPlaying());
}
