// Menu mode: opening the in-game menu stops the clock, silences the scene under the menu
// song, stops orbiting and shows the menu's navigation object; closing it undoes all that
// and speeds the clock back up. The header marks the chosen tab.
#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "tests/game/menu/menu_fixture.h"

namespace menu_test {
namespace {

// Opens and closes the menu panel built by the fixture and reads the effects back from the clock,
// the audio sources, the orbit flag, the navigation object and the advert count. Scene sounds have
// to exist before the menu opens, because opening is what mutes them. The clock does not recover
// at the moment of closing but over many frames, so a helper steps the runtime and counts how the
// time scale climbs. The song is recognised by its clip among the audio sources on the pause
// object.
class MenuMode : public MenuTest {
protected:
    // Passing false for active puts the source on an inactive object, which lets a test see
    // whether the menu's muting reaches objects that are switched off.
    AudioSource* sound(const std::string& name, bool muted, bool active = true) {
        GameObject* g = GameObject::Create(name);
        auto* s = g->AddComponent<AudioSource>();
        s->mute = muted;
        g->SetActive(active);
        return s;
    }
    // Closes the menu and steps until the clock runs normally again; the number of 0.04
    // raises from the closing's 0.02 on the way (the first comes at once).
    int closeAndCountRaises() {
        panel->SetActive(false);
        int raises = 0;
        float last = 0.02f;
        // The first pass does not step, because the first raise comes with the closing itself. The
        // limit of 600 frames makes a clock that never gets back to 1 fail at the check below
        // instead of looping forever.
        for (int frame = 0; frame < 600 && Time::timeScale() != 1; ++frame) {
            if (frame > 0) step();
            // Frames that leave the scale alone are not raises, and neither is the final setting
            // to exactly 1. From 0.02, raise 24 reaches 0.98 and raise 25 reaches 1.02, past 1;
            // the change from 1.02 to 1 is left out.
            if (Time::timeScale() != last && Time::timeScale() != 1) {
                EXPECT_NEAR(Time::timeScale() - last, 0.04f, 1e-4f);
                ++raises;
                // The fixed step follows the scale at 0.02 times its value: raise 1 gives 0.06 and
                // 0.0012, raise 25 gives 1.02 and 0.0204.
                EXPECT_NEAR(Time::fixedDeltaTime(), 0.0004f + 0.0008f * raises, 1e-6f);
            }
            last = Time::timeScale();
        }
        EXPECT_EQ(Time::timeScale(), 1);
        return raises;
    }
    AudioSource* song() const {
        // Compares clip pointers, so other sources on the pause object do not count; null tells
        // the tests that the song is gone.
        for (auto* s : pause->GetComponents<AudioSource>())
            if (s->clip.get() == menu->song.get()) return s;
        return nullptr;
    }
};

TEST_F(MenuMode, OpeningStopsTheClockMutesTheSceneAndPlaysTheSong) {
    AudioSource* engineHum = sound("Engine", false);
    AudioSource* parked = sound("Parked", false, false);
    open();
    EXPECT_TRUE(Debug::contains("打开菜单!"));
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_EQ(Time::fixedDeltaTime(), 0);
    EXPECT_FALSE(orbit->orbit);
    EXPECT_TRUE(menuNav->activeSelf());
    EXPECT_TRUE(engineHum->mute);
    EXPECT_TRUE(parked->mute) << "a sound switched on later stays silent too";
    AudioSource* s = song();
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->mute);
    EXPECT_FLOAT_EQ(s->volume, 0.7f);
    EXPECT_TRUE(s->loop);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(interstitials(), 1);
}

TEST_F(MenuMode, ClosingUnmutesEverySoundRemovesTheSongAndResumesOrbiting) {
    AudioSource* mutedBefore = sound("Muted", true);
    open();
    close();
    EXPECT_FALSE(mutedBefore->mute) << "every source is unmuted, also one muted before the menu";
    EXPECT_EQ(song(), nullptr);
    EXPECT_TRUE(orbit->orbit);
    EXPECT_FALSE(menuNav->activeSelf());
}

TEST_F(MenuMode, ClosingSpeedsTheClockUpInTwentyFiveStepsToThePackagesFixedStep) {
    // A step that the raises cannot end on, since they stop at 0.0204, so the last check can tell
    // the package's value from the last raise.
    vehicle::Settings::current().fixedTimeStep = 0.025f;
    open();
    EXPECT_EQ(closeAndCountRaises(), 25);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.025f) << "the package's step, not the 0.0204 s the raises reach";
}

TEST_F(MenuMode, ReopeningDuringTheSpeedUpStartsItAfreshAndKeepsOneSong) {
    open();
    close();
    // Stops part of the way up; the assertion below makes sure the speed-up has really begun
    // before the menu opens again.
    step(30);
    ASSERT_GT(Time::timeScale(), 0.02f);
    open();
    EXPECT_EQ(closeAndCountRaises(), 25) << "one speed-up at a time";

    // With the pause object inactive, hiding the panel leaves the song's source in place. The next
    // opening has to reuse or replace that source, or two songs would play together.
    open();
    pause->SetActive(false);
    panel->SetActive(false);  // not closed in menu terms: the song plays on
    pause->SetActive(true);
    open();
    EXPECT_EQ(pause->GetComponents<AudioSource>().size(), 1u);
}

TEST_F(MenuMode, ClosingWithThePauseButtonInactiveLeavesTheMenuState) {
    AudioSource* engineHum = sound("Engine", false);
    open();
    pause->SetActive(false);
    close();
    // Far more frames than the 30 after which a normal closing has already raised the clock, so a
    // speed-up started by mistake would show.
    step(200);
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(engineHum->mute);
    EXPECT_NE(song(), nullptr);
    EXPECT_FALSE(orbit->orbit);
    EXPECT_TRUE(menuNav->activeSelf());
}

TEST_F(MenuMode, AHostThatCannotShowTheAdvertDoesNotStopTheMenu) {
    // The host is taken away before the opening, so the advert request fails in the middle of it.
    // The clock and the controls must still end up as after an ordinary opening.
    hostbridge::HostBridge::Instance().UseHost(nullptr);
    open();
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(Debug::contains("interstitial"));
    EXPECT_TRUE(at(opening->controls.get(), "Controllers/Tilt")->GetComponent<SettingMenuButtons>()->triggerChange);
}

TEST_F(MenuMode, TheHeaderMarksTheChosenTabAndOnlyTheGarageAsksForAnAdvert) {
    open();  // the header starts with Navigation marked
    const char* tabs[] = {"Navigation", "Settings", "Controls", "Garage"};
    // Checks all four tabs, not just the chosen one: for "Garage" the sprite must be
    // "GarageSelected" at alpha 1, while "Settings" must show "SettingsIcon" at alpha 0.
    auto check = [&](const std::string& chosen) {
        for (const char* name : tabs) {
            GameObject* tab = at(header->gameObject(), name);
            const bool on = chosen == name;
            EXPECT_EQ(tab->GetComponent<Image>()->color, Color(1, 1, 1, on ? 1.0f : 0.0f)) << chosen << " " << name;
            EXPECT_EQ(at(tab, "Image")->GetComponent<Image>()->sprite->name(),
                      std::string(name) + (on ? "Selected" : "Icon"))
                << chosen << " " << name;
        }
    };
    check("Navigation");
    // Opening the menu already asks for an advert, so the later counts are compared with this
    // reading and not with zero.
    const int afterOpening = interstitials();
    for (const char* name : {"Settings", "Controls", "Navigation"}) {
        header->OnMenuChanged(name);
        check(name);
    }
    EXPECT_EQ(interstitials(), afterOpening);
    // Choosing the tab that is already chosen counts as a choice too, hence two adverts for two
    // calls.
    header->OnMenuChanged("Garage");
    header->OnMenuChanged("Garage");
    check("Garage");
    EXPECT_EQ(interstitials(), afterOpening + 2) << "every time the Garage tab is chosen";
    // A name that is none of the four tabs leaves the marking where it was.
    header->OnMenuChanged("Shop");
    check("Garage");
}

}  // namespace
}  // namespace menu_test
