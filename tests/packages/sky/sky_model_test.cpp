// The sun's course and what the weather's sky settings do to the light.
#include "packages/sky/sky_lighting.h"
#include "packages/sky/solar_position.h"

#include <gtest/gtest.h>

using engine::DateTime;
using namespace sky;

TEST(SolarPosition, NoonHeightFollowsTheSeasonsAndTheMorningSunStandsInTheEast) {
    struct Case {
        int month, day;
        float noonElevation;
    };
    // Latitude 50 north at local solar noon (longitude 15 east on UTC+1).
    for (Case c : {Case{6, 21, 63.4f}, Case{12, 21, 16.6f}, Case{3, 20, 40.0f}}) {
        float highest = -90;
        for (int minute = 10 * 60; minute <= 14 * 60; ++minute)
            highest = std::max(highest, SolarPosition(DateTime::Make(2024, c.month, c.day, 0, minute), 50, 15, 1).elevation);
        EXPECT_NEAR(highest, c.noonElevation, 1.0f) << c.month << "/" << c.day;
    }
    const SunPosition morning = SolarPosition(DateTime::Make(2024, 3, 20, 8), 50, 15, 1);
    EXPECT_GT(morning.elevation, 0);
    EXPECT_GT(morning.azimuth, 90);
    EXPECT_LT(morning.azimuth, 135);
    EXPECT_NEAR(SolarPosition(DateTime::Make(2024, 3, 20, 12), 50, 15, 1).azimuth, 180, 5);
}

TEST(SkyLighting, RainGreysAndDarkensWhileAFlashBrightensOnlyAHighRangeSkyBeyondWhite) {
    const SunPosition noon{55, 180};
    const Atmosphere clear;
    const Clouds fair;
    const SkyLighting day = EvaluateSky(noon, clear, fair, false);
    EXPECT_TRUE(day.isDay);
    EXPECT_GT(day.fogColor.b, day.fogColor.r);  // a clear day's haze is bluish

    // A full shower: the weather's settings at strength 1.
    Atmosphere wet{clear.brightness - 0.5f, 1};
    Clouds heavy{fair.coverage + 0.5f, 1, fair.attenuation - 0.1f, fair.brightness - 0.3f};
    const SkyLighting rain = EvaluateSky(noon, wet, heavy, false);
    EXPECT_LT(rain.lightIntensity, day.lightIntensity);
    EXPECT_LT(rain.fogColor.b - rain.fogColor.r, day.fogColor.b - day.fogColor.r);
    EXPECT_LT(rain.fogColor.g, day.fogColor.g);

    // Lightning raises the brightness: low range stays within white, high range goes past it.
    Atmosphere flash{4, 0};
    const SkyLighting low = EvaluateSky(noon, flash, fair, false);
    const SkyLighting high = EvaluateSky(noon, flash, fair, true);
    EXPECT_LE(low.fogColor.b, 1);
    EXPECT_GT(high.fogColor.b, 1);
    EXPECT_FLOAT_EQ(low.exposure, 1);

    // A night sky under high range is exposed up, a day sky is not.
    EXPECT_FLOAT_EQ(EvaluateSky(noon, clear, fair, true).exposure, 1);
    const SkyLighting night = EvaluateSky(SunPosition{-30, 0}, clear, fair, true);
    EXPECT_GT(night.exposure, 1);
    EXPECT_LT(night.lightIntensity, day.lightIntensity);
    EXPECT_LT(night.fogColor.g, day.fogColor.g);
}
