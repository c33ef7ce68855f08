// The menu's first start: the screen size and the starting paints are recorded once, a new
// player names the driver, and the graphics preset is chosen from the device score once.
#include <gtest/gtest.h>

#include "engine/app/application.h"
#include "engine/app/debug.h"
#include "engine/core/runtime.h"
#include "packages/devicerating/device_rating.h"
#include "engine/ui/input_field.h"
#include "game/menus/quality_choice.h"
#include "game/persistence/keys.h"
#include "game/persistence/prefs.h"
#include "packages/posteffects/post_processing_behaviour.h"
#include "tests/game/menus/welcome_fixture.h"

namespace menus_test {
namespace {

using engine::Settings;
using game::Prefs;

std::string paintOf(const std::string& truck, bool top) {
    const std::string key = top ? "sdm33433clrmrikelm" : "sdm33433clrmrikelbm";
    return Settings::GetString(key + truck, "<none>");
}

TEST_F(WelcomeScene, TheFirstStartWritesThePaintsTheSizeAndTheQualityOnce) {
    // 14 lies in the middle band, which is why Medium is expected below.
    deviceScore(14);
    open();
    EXPECT_EQ(Settings::GetInt("width"), 1280);
    EXPECT_EQ(Settings::GetInt("height"), 720);
    for (const auto& p : game::kStartingPaints) {
        EXPECT_EQ(paintOf(p.truck, true), p.top) << p.truck;
        EXPECT_EQ(paintOf(p.truck, false), p.bottom) << p.truck;
    }
    EXPECT_TRUE(shown("UI/EnterName")) << "a new player names the driver";
    EXPECT_TRUE(shown("UI/Quality"));
    EXPECT_EQ(Settings::GetInt("IsQualitySet"), 1);
    EXPECT_EQ(Settings::GetInt("IsQualitySet1"), 1);
    EXPECT_EQ(Prefs::Quality.get(), "Medium");

    // The player paints the Volvo blue, picks High, and comes back.
    Settings::SetString("sdm33433clrmrikelmVolvo", "Blue");
    Prefs::Quality = std::string("High");
    // A score of 4 belongs to Low, so choosing from the score a second time would replace High and
    // fail the check.
    deviceScore(4);
    open();
    EXPECT_EQ(paintOf("Volvo", true), "Blue") << "a later start keeps the player's paint";
    EXPECT_EQ(Prefs::Quality.get(), "High") << "and the player's preset";
    EXPECT_FALSE(shown("UI/EnterName"));
    EXPECT_FALSE(shown("UI/Quality"));
    EXPECT_EQ(errors(), 0);
}

TEST_F(WelcomeScene, ASaveWhoseSizeTheDrivingSceneRecordedIsNotAFirstStart) {
    // Older versions recorded the size when the drive started; such a player has played.
    Settings::SetInt("width", 1920);
    Settings::SetInt("height", 1080);
    Settings::SetString("sdm33433clrmrikelmRenault", "Green");
    open();
    EXPECT_EQ(Settings::GetInt("width"), 1920);
    EXPECT_EQ(paintOf("Renault", true), "Green");
    EXPECT_EQ(paintOf("Daf", true), "<none>");
    EXPECT_FALSE(shown("UI/EnterName"));
}

TEST_F(WelcomeScene, EachScoreBandPicksItsPresetAndNotice) {
    // effects is expected of both Bloom and ColorGrading, band is the number stored under "qlty",
    // and green names the choice that carries the mark.
    struct Case {
        float score;
        const char* preset;
        const char* shadows;
        bool effects;
        int band;
        const char* green;
        const char* notice;
    };
    // The scores sit around the edges of the bands: 12 is still Low and 12.5 is Medium, 15.5 is
    // still Medium and 16 is High.
    const Case cases[] = {
        {8, "Low", "Off", false, 0, "Low", "根据设备分数将质量设置为“低”"},
        {12, "Low", "Off", false, 0, "Low", "根据设备分数将质量设置为“低”"},
        {12.5f, "Medium", "Off", true, 1, "Medium", "根据设备分数将质量设置为“中”"},
        {15, "Medium", "Off", true, 1, "Medium", "根据设备分数将质量设置为“中”"},
        {15.5f, "Medium", "Off", true, 1, "Medium", "根据设备分数将质量设置为“中”"},
        {16, "High", "On", true, 2, "High", "根据设备分数将质量设置为“高”."},
    };
    for (const Case& c : cases) {
        // Clearing this one flag is enough to make the next opening choose again; otherwise the
        // first case's preset would stay for all the others.
        Settings::SetInt("IsQualitySet", 0);  // a new installation each time
        deviceScore(c.score);
        open();
        EXPECT_EQ(Prefs::Quality.get(), c.preset) << c.score;
        EXPECT_EQ(Prefs::Shadows.get(), c.shadows) << c.score;
        EXPECT_EQ(Prefs::Bloom.get(), c.effects) << c.score;
        EXPECT_EQ(Prefs::ColorGrading.get(), c.effects) << c.score;
        EXPECT_EQ(Settings::GetInt("qlty"), c.band) << c.score;
        EXPECT_EQ(textAt("UI/Quality/Bg/Text"), c.notice) << c.score;
        // Compares in both directions: the mark must be visible on the chosen preset and hidden on
        // the other two.
        for (const char* choice : {"Low", "Medium", "High"})
            EXPECT_EQ(shown(std::string("UI/Quality/Bg/") + choice + "/Green"), std::string(choice) == c.green)
                << c.score << " " << choice;
        auto* effects = menu()->GetComponent<posteffects::PostProcessingBehaviour>();
        ASSERT_NE(effects, nullptr);
        EXPECT_EQ(effects->enabled(), c.effects) << "the preview's post-processing, score " << c.score;
    }
}

TEST_F(WelcomeScene, OffAndroidTheDeviceBandIsHighEndWhateverTheScore) {
    // On Android a score of 8 gives band 0. Here the preset still follows the score, while the
    // stored band is 2.
    engine::Application::setPlatform(engine::RuntimePlatform::Desktop);
    deviceScore(8);
    open();
    EXPECT_EQ(Prefs::Quality.get(), "Low");
    EXPECT_EQ(Settings::GetInt("qlty"), 2);
}

TEST_F(WelcomeScene, AStoreWithOnlyTheFirstFlagGetsItsBandAndNothingElse) {
    Settings::SetInt("width", 1280);
    Settings::SetInt("height", 720);
    // The size and this flag say that the player has started before and has a preset;
    // IsQualitySet1 is absent, so the band is still to be written. A score of 13 gives band 1.
    Settings::SetInt("IsQualitySet", 1);
    Prefs::Quality = std::string("Low");
    Prefs::ColorGrading = true;
    // Starts off while colour grading is on, so the check below can see the opening switch it on.
    Prefs::Bloom = false;
    deviceScore(13);
    open();
    EXPECT_EQ(Settings::GetInt("qlty"), 1);
    EXPECT_EQ(Settings::GetInt("IsQualitySet1"), 1);
    EXPECT_TRUE(Prefs::Bloom.get()) << "colour grading on brings bloom";
    EXPECT_EQ(Prefs::Quality.get(), "Low") << "the preset is the player's";
    EXPECT_FALSE(shown("UI/Quality"));
}

TEST_F(WelcomeScene, AGuestChoosesNoPresetUntilANameIsEntered) {
    // A stored "Guest" still counts as a player without a name, so the opening holds the choice of
    // a preset back.
    Prefs::Player = std::string("Guest");
    deviceScore(17);
    open();
    EXPECT_EQ(Settings::GetInt("IsQualitySet"), 0);
    EXPECT_FALSE(shown("UI/Quality"));
    auto* field = game::SceneComponent<engine::InputField>("UI/EnterName/Bg/InputField");
    ASSERT_NE(field, nullptr);
    field->setText("老王");
    // Entering the name makes the postponed choice at once, without another opening: 17 lies in
    // the High band.
    button("EnterName")->OnClick();
    EXPECT_EQ(Prefs::Player.get(), "老王");
    EXPECT_EQ(textAt("UI/Header/Profile/Name"), "老王");
    EXPECT_FALSE(shown("UI/EnterName"));
    EXPECT_EQ(Settings::GetInt("IsQualitySet"), 1);
    EXPECT_EQ(Prefs::Quality.get(), "High");
    EXPECT_TRUE(shown("UI/Quality"));
}

TEST_F(WelcomeScene, AnEmptyNameIsStoredAsThePlayersDefaultName) {
    struct Case {
        const char* typed;
        const char* stored;
    };
    open();
    auto* field = game::SceneComponent<engine::InputField>("UI/EnterName/Bg/InputField");
    ASSERT_NE(field, nullptr);
    // A name of nothing but spaces is treated like an empty one, while a real name is stored as
    // typed.
    for (Case c : {Case{"", "玩家"}, {"   ", "玩家"}, {"张师傅", "张师傅"}}) {
        // Overwritten before every case, so a name left by the previous case cannot pass for the
        // new one.
        Prefs::Player = std::string("someone");
        // Pressing the button hides the panel, so it has to be shown again for each case.
        game::SetActiveAt(at("UI"), "EnterName", true);
        field->setText(c.typed);
        button("EnterName")->OnClick();
        EXPECT_EQ(Prefs::Player.get(), c.stored) << "typed '" << c.typed << "'";
        EXPECT_EQ(textAt("UI/Header/Profile/Name"), c.stored);
    }
}

TEST_F(WelcomeScene, AFailedRatingLeavesTheChoiceForTheNextStart) {
    open();
    // The opening has already chosen a preset, so both flags are cleared to let SetQuality try
    // again.
    Settings::SetInt("IsQualitySet", 0);
    Settings::SetInt("IsQualitySet1", 0);
    // Removed at once and not at the end of the frame, because SetQuality is called right after
    // and must find no rating.
    engine::DestroyImmediate(menu()->GetComponent<devicerating::DeviceRating>());
    menu()->SetQuality();
    // The flag must not be set when the choice failed, or the next start would not try again.
    EXPECT_EQ(Settings::GetInt("IsQualitySet"), 0);
    EXPECT_TRUE(engine::Debug::contains("was not chosen from the device score"));
}

}  // namespace
}  // namespace menus_test
