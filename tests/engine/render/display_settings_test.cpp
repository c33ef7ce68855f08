// Screen, quality and lighting settings: immediate, checked, and separate per runtime.
#include "engine/render/quality_settings.h"
#include "engine/render/render_settings.h"
#include "engine/render/screen.h"
#include "tests/support/fixture.h"

using namespace engine;

using DisplaySettings = testing_support::EngineTest;

// Sets screen, quality and lighting values through static calls and reads them back straight away,
// with no frame stepped in between. Values outside the allowed range are refused or brought back
// into it, depending on the setting. The static calls act on the current runtime, which the last
// test shows by creating a second one.
TEST_F(DisplaySettings, ScreenResolutionChangesAtOnceAndRefusesEmptySizes) {
    Screen::setNativeSize(2340, 1080, 400);
    EXPECT_EQ(Screen::width(), 2340);
    Screen::SetResolution(1560, 720, true);
    EXPECT_EQ(Screen::width(), 1560);
    EXPECT_EQ(Screen::height(), 720);
    // The native size stays at 2340 while the resolution in use drops to 1560.
    EXPECT_EQ(Screen::nativeWidth(), 2340);
    EXPECT_FLOAT_EQ(Screen::dpi(), 400);
    // One zero side is enough to refuse the call; the earlier 1560 stays and the refusal is
    // logged.
    Screen::SetResolution(0, 720, true);
    EXPECT_EQ(Screen::width(), 1560);
    EXPECT_TRUE(Debug::contains("refused"));

    EXPECT_EQ(Screen::sleepTimeout(), SleepTimeout::SystemSetting);
    Screen::setSleepTimeout(SleepTimeout::NeverSleep);
    EXPECT_EQ(Screen::sleepTimeout(), SleepTimeout::NeverSleep);
}

TEST_F(DisplaySettings, QualityLevelsComeFromTheTableAndClamp) {
    QualitySettings::setLevels({{"Low", 0, ShadowQuality::Disable}, {"Mid", 2, ShadowQuality::HardOnly},
                                {"High", 8, ShadowQuality::All}},
                               0);
    EXPECT_EQ(QualitySettings::names(), (std::vector<std::string>{"Low", "Mid", "High"}));
    QualitySettings::SetQualityLevel(1);
    EXPECT_EQ(QualitySettings::antiAliasing(), 2);
    EXPECT_EQ(QualitySettings::shadows(), ShadowQuality::HardOnly);
    QualitySettings::SetQualityLevel(6);  // beyond the table: its best level
    // The table has indices 0 to 2, so a request for 6 ends at 2.
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
    EXPECT_EQ(QualitySettings::antiAliasing(), 8);
    // 5 is not kept as given: it comes back as 4, not as the next table value, 8.
    QualitySettings::setAntiAliasing(5);
    EXPECT_EQ(QualitySettings::antiAliasing(), 4);
}

TEST_F(DisplaySettings, LightingIsPerRuntime) {
    RenderSettings::setFog(true);
    RenderSettings::setFogEndDistance(150);
    RenderSettings::setAmbientLight(Color::red());
    EXPECT_EQ(RenderSettings::ambientSkyColor(), Color::red());
    RenderSettings::setReflectionIntensity(1.7f);
    // The intensity is capped at 1, so 1.7 reads back as 1.
    EXPECT_FLOAT_EQ(RenderSettings::reflectionIntensity(), 1);
    Screen::SetResolution(800, 600, false);
    {
        // While this runtime lives, the static calls read its fresh values: no fog, and width 1280
        // rather than 800. When the block ends, the first runtime's values are in force again.
        Runtime other;
        EXPECT_FALSE(RenderSettings::fog());
        EXPECT_EQ(Screen::width(), 1280);
    }
    EXPECT_TRUE(RenderSettings::fog());
    EXPECT_FLOAT_EQ(RenderSettings::fogEndDistance(), 150);
}
