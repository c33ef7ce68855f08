// The sky's clock: ticks run with scaled game time, the hour wraps into the next date, and
// day and night follow the sun.
#include "engine/render/render_settings.h"
#include <cmath>
#include <limits>

#include "engine/core/gameobject.h"
#include "engine/time/time.h"
#include "packages/sky/sky_controller.h"
#include "tests/support/fixture.h"

using engine::DateTime;
using sky::SkyController;

namespace {
class SkyClock : public testing_support::EngineTest {
protected:
    SkyController* sky = engine::GameObject::Create("Sky Dome")->AddComponent<SkyController>();
    static constexpr double TicksPerHour = 3600.0 * DateTime::TicksPerSecond;
};
}  // namespace

TEST_F(SkyClock, NoonIsDayMidnightIsNightAndTheBlendRunsSmoothlyBetween) {
    const DateTime day = DateTime::Make(2024, 3, 20);
    sky->setTicks(DateTime::Make(2024, 3, 20, 12).ticks);
    EXPECT_TRUE(sky->isDay());
    EXPECT_FALSE(sky->isNight());
    EXPECT_FLOAT_EQ(sky->dayNightBlend(), 1);
    sky->setTicks(day.ticks);
    EXPECT_TRUE(sky->isNight());
    EXPECT_FLOAT_EQ(sky->dayNightBlend(), 0);

    // Minute by minute through the day: no jumps, and the flags agree with the blend's ends.
    float previous = sky->dayNightBlend();
    float largestStep = 0;
    int dayMinutes = 0;
    for (int minute = 1; minute <= 24 * 60; ++minute) {
        sky->setTicks(day.ticks + minute * 60 * DateTime::TicksPerSecond);
        const float blend = sky->dayNightBlend();
        ASSERT_GE(blend, 0);
        ASSERT_LE(blend, 1);
        largestStep = std::max(largestStep, std::fabs(blend - previous));
        previous = blend;
        if (sky->isDay()) ++dayMinutes;
        if (blend == 1) {
            EXPECT_TRUE(sky->isDay());
        }
        if (blend == 0) {
            EXPECT_TRUE(sky->isNight());
        }
    }
    EXPECT_LT(largestStep, 0.05f);
    // About twelve hours of daylight at the equinox.
    EXPECT_NEAR(dayMinutes, 12 * 60, 30);
}

TEST_F(SkyClock, RunsThirtyTimesFasterThanRealTimeByDefaultAndStopsWithTheGameClock) {
    const std::int64_t start = DateTime::Make(2024, 6, 1, 8).ticks;
    sky->setTicks(start);
    step(600);  // ten seconds
    EXPECT_NEAR(static_cast<double>(sky->ticks() - start) / DateTime::TicksPerSecond, 300.0, 1.0);

    // A day length of 24 minutes doubles the pace.
    sky->dayLengthMinutes = 24;
    const std::int64_t before = sky->ticks();
    step(600);
    EXPECT_NEAR(static_cast<double>(sky->ticks() - before) / DateTime::TicksPerSecond, 600.0, 1.0);

    engine::Time::setTimeScale(0);
    const std::int64_t frozen = sky->ticks();
    step(600);
    EXPECT_EQ(sky->ticks(), frozen);
}

TEST_F(SkyClock, OneMoreHourWrapsPastMidnightIntoTheNextDate) {
    sky->setTicks(DateTime::Make(2023, 12, 31, 23, 30).ticks);
    sky->setHour(sky->hour() + 1);
    EXPECT_EQ(sky->time().year(), 2024);
    EXPECT_EQ(sky->time().month(), 1);
    EXPECT_EQ(sky->time().day(), 1);
    EXPECT_NEAR(sky->hour(), 0.5f, 1e-4f);

    // Within the day it is exactly one hour more.
    sky->setTicks(DateTime::Make(2024, 5, 5, 9, 15).ticks);
    const std::int64_t before = sky->ticks();
    sky->setHour(sky->hour() + 1);
    EXPECT_NEAR(static_cast<double>(sky->ticks() - before), TicksPerHour, DateTime::TicksPerSecond);
    EXPECT_EQ(sky->time().day(), 5);

    // Going back before midnight lands on the previous date; nonsense is ignored.
    sky->setHour(-1);
    EXPECT_EQ(sky->time().day(), 4);
    EXPECT_NEAR(sky->hour(), 23, 1e-4f);
    sky->setHour(NAN);
    EXPECT_EQ(sky->time().day(), 4);
    EXPECT_TRUE(engine::Debug::contains("not a number"));
}

TEST_F(SkyClock, TheLightSourceFollowsTheSunAndIsTurnedAtOnceWhenAsked) {
    engine::GameObject* light = engine::GameObject::Create("Light");
    sky->lightSource = light->AddComponent<engine::Light>();
    sky->setTicks(DateTime::Make(2024, 6, 21, 13).ticks);  // solar noon in central Europe
    sky->UpdateSunAndMoon();
    const engine::Vector3 forward = light->transform()->forward();
    EXPECT_NEAR(engine::Vector3::Distance(forward, -sky->lighting().sunDirection), 0, 1e-3f);
    EXPECT_GT(forward.z, 0);  // the midday sun stands in the south, so light falls northwards
    EXPECT_LT(forward.y, -0.8f);
    EXPECT_EQ(light->GetComponent<engine::Light>()->color, sky->lighting().lightColor);
    EXPECT_EQ(engine::RenderSettings::fogColor(), sky->lighting().fogColor);

    // At night the light falls from the moon, opposite the hidden sun.
    sky->setTicks(DateTime::Make(2024, 6, 21, 1).ticks);
    sky->UpdateSunAndMoon();
    EXPECT_LT(light->transform()->forward().y, 0);
}

// A clock set from a damaged save or run for ages stays within the calendar: nothing
// overflows, and the hours keep turning at the calendar's end.
TEST_F(SkyClock, TheClockStaysWithinTheCalendarWhateverItIsSetTo) {
    struct Case {
        std::int64_t set;
        std::int64_t expected;
    };
    const std::int64_t max = std::numeric_limits<std::int64_t>::max(), min = std::numeric_limits<std::int64_t>::min();
    for (const Case c :
         {Case{max, DateTime::MaxTicks}, Case{min, 0}, Case{-1, 0}, Case{DateTime::MaxTicks, DateTime::MaxTicks}}) {
        sky->setTicks(c.set);
        EXPECT_EQ(sky->ticks(), c.expected) << c.set;
        sky->setHour(sky->hour() + 1);  // the menu's "one hour on"
        EXPECT_GE(sky->ticks(), 0) << c.set;
        EXPECT_LE(sky->ticks(), DateTime::MaxTicks) << c.set;
    }
    sky->setTicks(DateTime::MaxTicks - 1000);
    step(600);
    EXPECT_LT(sky->ticks(), DateTime::MaxTicks);
    EXPECT_GT(sky->ticks(), DateTime::MaxTicks - DateTime::TicksPerDay);
    EXPECT_EQ(DateTime::FromTicks(sky->ticks()).year(), 9999);

    sky->setTicks(0);
    sky->setHour(-3);
    EXPECT_EQ(sky->ticks(), 0);
    EXPECT_EQ(DateTime::FromTicks(DateTime::MaxTicks).AddSeconds(1e30).ticks, DateTime::MaxTicks);
    EXPECT_EQ(DateTime::FromTicks(max).AddHours(-1).ticks, DateTime::MaxTicks);
    EXPECT_EQ(DateTime::FromTicks(0).AddSeconds(std::nan("")).ticks, 0);
}

TEST_F(SkyClock, SettingTheClockTellsItsListenersAndRunningItDoesNot) {
    int told = 0;
    const int id = sky->AddTimeSetListener([&] { ++told; });
    sky->setTicks(DateTime::Make(2026, 1, 1, 9).ticks);
    sky->setHour(10);
    EXPECT_EQ(told, 2);
    step(60);
    EXPECT_EQ(told, 2);
    sky->RemoveTimeSetListener(id);
    sky->setHour(11);
    EXPECT_EQ(told, 2);
}
