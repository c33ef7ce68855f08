// The rain schedule, the fade that carries the shower's strength to sky, fog, road and glass,
// and the wipers following the cockpit's wiper button.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "engine/core/runtime.h"
#include "engine/render/render_settings.h"
#include "engine/time/time.h"
#include "game/menu/setting_menu_buttons.h"
#include "tests/game/weather/weather_fixture.h"

namespace weather_test {
namespace {

// Quarter-second frames add up exactly, so a 1 s wait ends on a known frame.
constexpr float kQuarter = 0.25f;

// Drives a whole shower by stepping the fixture's clock in known frames and reading the result off
// the weather object and the scene around it. The weather acts on a one-second tick, while the
// fade moves on every frame, so the tests first step to a tick and then measure in between. The
// glass panes and the wiper blades hang on the truck, which is why two tests replace or remove it.
class Weather : public WeatherTest {
protected:
    // Turns seconds into whole frames. The added half rounds to the nearest frame, so a quotient a
    // hair below a whole number does not lose one to the cast: 3 s is 12 frames of 0.25 s.
    void quarters(float s) { step(static_cast<int>(s / kQuarter + 0.5f), kQuarter); }
    // True only with both panes on, so a false answer proves that at least one is off, not that
    // both are.
    bool glassWet() const {
        return truck.wiper->transform()->Find("Rain")->gameObject()->activeSelf() &&
               truck.wiper->transform()->Find("Rain2")->gameObject()->activeSelf();
    }
};

// The spell and the length are drawn in minutes, so the test reads the drawn values and derives
// its ticks from them instead of fixing the times.
TEST_F(Weather, AShowerStartsOnItsTickLastsItsLengthAndFadesOut) {
    // The fog checks below count from this distance: at a strength of 0.8 the fog ends at 1500 -
    // 480 = 1020, and after the shower it is back at 1500.
    RenderSettings::setFogEndDistance(1500);
    start();
    const float dry = weather->rainMinute, length = weather->duration, strength = weather->intensity;
    EXPECT_GE(dry, 2);
    EXPECT_LE(dry, 4);
    EXPECT_GE(length, 2);
    EXPECT_LE(length, 5);
    EXPECT_GE(strength, 0.6f);
    EXPECT_LE(strength, 1);
    EXPECT_FLOAT_EQ(road->GetFloat("_GlossMapScale"), 0.7f);
    EXPECT_FLOAT_EQ(road->GetFloat("_OcclusionStrength"), 0.5f);

    // The shower comes on the first whole tick at or past the dry spell.
    const float startTick = std::ceil(dry * 60);
    // One second short of the tick must still be dry. A dry spell of 2.51 minutes is 150.6 s, so
    // startTick is 151; this call ends at 150 s and the single second below brings the rain.
    quarters(startTick - 1);
    EXPECT_FALSE(weather->startRain);
    EXPECT_FALSE(rainObject->activeSelf());
    quarters(1);
    ASSERT_TRUE(weather->startRain);
    EXPECT_TRUE(rainObject->activeSelf());
    EXPECT_TRUE(lightning->gameObject()->activeInHierarchy());
    EXPECT_TRUE(bolt1->transform()->parent()->gameObject()->activeSelf());
    EXPECT_TRUE(glassWet());

    // All the effects are compared with currentIntensity, not with the drawn strength, because the
    // fade is still short of it. At 0.8 the road's gloss is 0.86 and its occlusion 0.26.
    quarters(60);
    EXPECT_GT(weather->currentIntensity, 0.5f * strength) << "most of the way in a minute";
    EXPECT_FLOAT_EQ(rain->intensity(), weather->currentIntensity);
    EXPECT_FLOAT_EQ(lightning->rainIntensity, weather->currentIntensity);
    EXPECT_FLOAT_EQ(RenderSettings::fogEndDistance(), 1500 - 600 * weather->currentIntensity);
    EXPECT_FLOAT_EQ(truck.drops->color().a, weather->currentIntensity);
    EXPECT_FLOAT_EQ(road->GetFloat("_GlossMapScale"), 0.7f + 0.2f * weather->currentIntensity);
    EXPECT_FLOAT_EQ(road->GetFloat("_OcclusionStrength"), 0.5f - 0.3f * weather->currentIntensity);
    EXPECT_FLOAT_EQ(sky->atmosphere.fogginess, weather->currentIntensity);

    // Stopped on its tick; the next dry spell is drawn then and counts from the stop.
    quarters(std::ceil(length * 60) - 60 - 1);
    // The 60 s of the fade check belong to the shower too: one of 3 minutes has now run 60 + 119 s
    // and has a single second left.
    EXPECT_TRUE(weather->startRain);
    quarters(1);
    EXPECT_TRUE(weather->stopRain);
    EXPECT_FALSE(weather->startRain);
    // Taken on the stopping tick, since the time the fade-out needs depends on the strength it
    // starts from.
    const float from = weather->currentIntensity;
    float faded = 0;
    // The 120 s cap makes a fade that never finishes fail the check below instead of hanging the
    // test. From 0.8 the fade takes ln(16) / 0.1, about 27.7 s.
    while (weather->stopRain && faded < 120) {
        quarters(kQuarter);
        faded += kQuarter;
    }
    // e^(-0.1 t) from the strength down to 0.05.
    EXPECT_NEAR(faded, std::log(from / 0.05f) / 0.1f, 1.0f);
    // An exponential fade would never reach zero by itself; once it is down to about 0.05 the rest
    // is dropped, so exact zero can be expected here.
    EXPECT_EQ(weather->currentIntensity, 0);
    EXPECT_FALSE(rainObject->activeSelf());
    EXPECT_FALSE(glassWet());
    EXPECT_EQ(truck.drops->color().a, 0);
    EXPECT_FLOAT_EQ(road->GetFloat("_GlossMapScale"), 0.7f);
    EXPECT_FLOAT_EQ(RenderSettings::fogEndDistance(), 1500);
}

// A dry spell of 0.05 minutes is 3 s, so the shower starts within the first call and its fade-in
// is under way when the clock stops.
TEST_F(Weather, TheMenusStoppedClockHoldsTheScheduleAndTheFade) {
    start(0.05f, 0.05f);
    quarters(3);
    ASSERT_TRUE(weather->startRain);
    quarters(2);
    const float strength = weather->currentIntensity, timer = weather->timer;
    Time::setTimeScale(0);
    // Two minutes of frames still run, only with no game time in them. Anything counted in frames
    // or real time would move, hence the exact comparisons.
    quarters(120);
    EXPECT_EQ(weather->currentIntensity, strength);
    EXPECT_EQ(weather->timer, timer);
    Time::setTimeScale(1);
    quarters(2);
    EXPECT_GT(weather->currentIntensity, strength);
}

TEST_F(Weather, AFadeInThatLandsExactlyOnTheStrengthEndsTheShowerStart) {
    start(0.05f, 0.05f);
    quarters(3);
    ASSERT_TRUE(weather->startRain);
    // A single frame of 10 s would otherwise be cut to the maximum step, and the fade factor of
    // 0.1 * 10 = 1 would not be reached.
    Time::setMaximumDeltaTime(20);
    step(1, 10);  // a factor of one lands on the strength exactly
    EXPECT_EQ(weather->currentIntensity, weather->intensity);
    // startRain marks the fade-in rather than the rain itself. In quarter-second frames the fade
    // only closes in on the strength, which is why the first test still finds the flag set a
    // second before the shower's end.
    EXPECT_FALSE(weather->startRain);
    EXPECT_FALSE(weather->stopRain);
    EXPECT_TRUE(rainObject->activeSelf()) << "it still rains at strength";
}

// No shower has begun here, so what SetRain(0) has to undo is switched on by hand, including a
// strike caught halfway, which must not leave the sky at another brightness.
TEST_F(Weather, SetRainZeroHidesRainDropsAndLightningAndResetsTheFlash) {
    start();
    weather->SetRain(0.9f);
    rainObject->SetActive(true);
    bolt1->transform()->parent()->gameObject()->SetActive(true);
    lightning->striking = true;
    bolt1->SetActive(true);
    weather->SetRain(0);
    EXPECT_FALSE(rainObject->activeSelf());
    // activeInHierarchy also counts a switched-off parent, so the check holds whichever object
    // above the lightning is turned off.
    EXPECT_FALSE(lightning->gameObject()->activeInHierarchy());
    EXPECT_FALSE(lightning->striking);
    EXPECT_FALSE(bolt1->activeSelf());
    EXPECT_FLOAT_EQ(sky->atmosphere.brightness, 1.5f);
    EXPECT_EQ(truck.drops->color().a, 0);
    EXPECT_FALSE(glassWet());
}

TEST_F(Weather, WipersFollowTheButtonAtTheNextTickAndParkAtTheEndOfTheSweep) {
    start();
    Animation* player = truck.blade1->GetComponent<Animation>();
    struct Press {
        int speed;
        float animationSpeed;
    };
    // The second press changes the speed while the blades already sweep, so only the first can
    // show that nothing happens before the tick.
    for (Press p : {Press{1, 0.7f}, Press{2, 1.0f}}) {
        SCOPED_TRACE(p.speed);
        weather->wiperSpeed = p.speed;
        step(1, 0.1f);
        if (p.speed == 1) {
            EXPECT_FALSE(truck.blade1->activeSelf()) << "not before the tick";
        }
        step(10, 0.1f);  // the tick comes within a second
        EXPECT_TRUE(truck.blade1->activeSelf());
        EXPECT_TRUE(truck.blade2->activeSelf());
        EXPECT_FLOAT_EQ(player->speed, p.animationSpeed);
        EXPECT_FLOAT_EQ(wiperSound->pitch, p.animationSpeed);
        EXPECT_TRUE(wiperSound->isPlaying());
    }
    // Ends in the middle of a sweep; with the blades at rest the parking below would have nothing
    // to finish.
    step(3, 0.1f);
    ASSERT_TRUE(player->isPlaying());
    weather->wiperSpeed = 0;
    // Stopped mid-sweep, each blade finishes it before it disappears.
    float parkedAfter = 0;
    while (truck.blade1->activeSelf() && parkedAfter < 3) {
        // By now the tick has passed, so the sound must have stopped even if the blades are still
        // moving: the two end at different moments.
        if (parkedAfter > 1.05f) {
            EXPECT_FALSE(wiperSound->isPlaying());
        }
        step(1, 0.05f);
        parkedAfter += 0.05f;
    }
    EXPECT_FALSE(truck.blade1->activeSelf());
    EXPECT_FALSE(truck.blade2->activeSelf());
    EXPECT_LE(parkedAfter, 1.0f + 1.5f + 0.1f) << "a tick, then at most one sweep";
    // The last frame samples a step past the end of the sweep.
    EXPECT_NEAR(truck.blade1->transform()->localEulerAngles().z, 75, 6) << "in the rest position";
}

// Switching off leaves a pending order to hide the blades at the end of their sweep. Switching on
// again has to cancel it, or the blades would vanish during the last 4 s although the button is
// on.
TEST_F(Weather, WipersSwitchedBackOnWhileParkingKeepSweeping) {
    start();
    weather->wiperSpeed = 1;
    step(12, 0.1f);
    weather->wiperSpeed = 0;
    step(11, 0.1f);  // off at the tick, the blades still finishing their sweep
    ASSERT_TRUE(truck.blade1->activeSelf());
    weather->wiperSpeed = 1;
    step(11, 0.1f);
    step(40, 0.1f);  // past the end of the sweep
    EXPECT_TRUE(truck.blade1->activeSelf());
    EXPECT_TRUE(truck.blade2->activeSelf());
}

TEST_F(Weather, AfterATruckSwapTheWipersWorkOnTheNewTruck) {
    start(0.05f, 0.05f);
    weather->wiperSpeed = 1;
    quarters(4);
    ASSERT_TRUE(truck.blade1->activeSelf());
    // Destruction takes effect with the following frame, so the old truck is gone before the new
    // one is built and looked up.
    Destroy(truck.root);
    step(1, kQuarter);
    Truck next = makeTruck("Scania(Clone)");
    // Binds the weather to the new truck's panes and blades. The glass is wet at once because the
    // shower goes on, while the blades wait for the next tick; wiperSpeed is still 1 from before
    // the swap.
    weather->SetWipers();
    EXPECT_TRUE(next.wiper->transform()->Find("Rain")->gameObject()->activeSelf()) << "it is raining";
    quarters(1);
    EXPECT_TRUE(next.blade1->activeSelf());
    EXPECT_TRUE(next.blade2->activeSelf());
    weather->wiperSpeed = 2;
    quarters(1);
    weather->wiperSpeed = 0;
    quarters(1);
    EXPECT_FALSE(wiperSound->isPlaying());
    // Where the sweep stands at the tick is not fixed, so the blade may either be marked for
    // parking or already be hidden.
    EXPECT_TRUE(next.blade1->GetComponent<WiperAnim>()->setOff || !next.blade1->activeSelf());
}

// QualityLow comes before both better presets, so each of them has to bring the full shader back
// from the plain one. The second material joins the list after start() and must follow as well.
TEST_F(Weather, TheRoadMaterialsFollowTheGraphicsPreset) {
    start();
    Material* wet = material();
    weather->RoadMaterials.push_back(wet);
    for (auto [preset, shader] : {std::pair{"QualityLow", "Mobile/Diffuse"}, std::pair{"QualityMedium", "Standard (Specular setup)"},
                                  std::pair{"QualityLow", "Mobile/Diffuse"}, std::pair{"QualityHigh", "Standard (Specular setup)"}}) {
        game::SettingMenuButtons::SetQuality(preset);
        for (Material* m : {road, wet}) {
            ASSERT_NE(m->shader(), nullptr) << preset;
            EXPECT_EQ(m->shader()->name(), shader) << preset;
        }
    }
}

// The bare controller is made before start(), so it is the truck the weather finds. Six seconds
// cover the 3 s dry spell and several ticks with the wipers on but no blades to move; the lack is
// logged, yet not as an error.
TEST_F(Weather, ATruckWithoutWipersIsReportedAndTheWeatherGoesOn) {
    Destroy(truck.root);
    step();
    GameObject::Create("Bare")->AddComponent<vehicle::CarController>();
    start(0.05f, 0.05f);
    weather->wiperSpeed = 1;
    quarters(6);
    EXPECT_TRUE(Debug::contains("has no wipers"));
    EXPECT_TRUE(weather->startRain);
    EXPECT_EQ(errors(), 0);
}

}  // namespace
}  // namespace weather_test
