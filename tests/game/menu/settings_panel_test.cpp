// The settings panel: each opening shows the stored settings on every control without
// applying them again and refreshes the profile; a control applies and stores its setting
// the moment it changes, a toggle only when it becomes the selected option.
#include <gtest/gtest.h>

#include "engine/app/application.h"
#include "engine/audio/audio_listener.h"
#include "game/cockpit/rcc_mobile_buttons.h"
#include "game/persistence/prefs.h"
#include "game/persistence/ts_tools.h"
#include "packages/gameservices/game_services.h"
#include "packages/vehicle/car_controller.h"
#include "tests/game/menu/menu_fixture.h"

namespace menu_test {
namespace {

using game::Prefs;

// Moves settings in both directions: from the store to the toggles and sliders when the panel
// opens, and from a changed control to the game and back into the store. Preferences must be
// stored before the panel opens, since that is when the controls take them up. Several tests first
// put a value in the game that applying a setting would overwrite, so that showing a setting can
// be told from applying it. The effects are read from the sun, the truck, the sky, the map, the
// audio listener and the mobile controls.
class SettingsPanel : public MenuTest {
protected:
    SettingsPanel() {
        mobile = uiControls->AddComponent<game::RCC_MobileButtons>();
        // The frame stepped here lets the added component start up before a test writes to its
        // fields.
        step();
    }
    // Marks RCC_MobileButtons so that a call of ChangeController shows.
    void markScheme() { mobile->controllerType = 7; }
    SettingMenuButtons* actionOf(GameObject* p, const std::string& path) const {
        return at(p, path)->GetComponent<SettingMenuButtons>();
    }

    game::RCC_MobileButtons* mobile = nullptr;
};

TEST_F(SettingsPanel, OpeningShowsTheStoredSettingsWithoutApplyingThem) {
    Prefs::Controller = 1;
    Prefs::Gear = "Manual";
    Prefs::Resolution = 1.5f;
    Prefs::Quality = "Medium";
    Prefs::Shadows = "Off";
    Prefs::Grass = "Off";
    Prefs::ColorGrading = true;
    Prefs::Bloom = false;
    Prefs::Audio = 0.4f;
    Prefs::Sensitivity = 0.3f;
    // The scheme options store 0, 1 or 2, so a 7 that survives the opening proves that no option
    // was applied.
    markScheme();
    // Contradicts the stored "Off" on purpose; applying the stored setting would turn this into
    // None.
    sun->shadows = LightShadows::Hard;
    open();

    GameObject* s = opening->settings.get();
    GameObject* c = opening->controls.get();
    EXPECT_EQ(selected(c, "Controllers"), "Tilt");
    EXPECT_EQ(mobile->controllerType, 7) << "ChangeController is not called again";
    EXPECT_EQ(selected(c, "Gear"), "Manual");
    EXPECT_FLOAT_EQ(sliderAt(c, "Sensitivity/Slider")->value(), 0.3f);
    // The stored number is not the option's name: 1.5 shows as 75 and 1 shows as 100.
    EXPECT_EQ(selected(s, "Resolution"), "75");
    EXPECT_EQ(selected(s, "Graphics"), "Medium");
    EXPECT_EQ(selected(s, "Shadows"), "Off");
    EXPECT_EQ(sun->shadows, LightShadows::Hard) << "the stored shadows are shown, not applied";
    EXPECT_EQ(selected(s, "Grass"), "Off");
    // The ImageEffects group shows the ColorGrading preference, while Bloom has a group of its
    // own.
    EXPECT_EQ(selected(s, "ImageEffects"), "On");
    EXPECT_EQ(selected(s, "Bloom"), "Off");
    EXPECT_FLOAT_EQ(sliderAt(s, "Sound/Slider")->value(), 0.4f);
    // Moving the toggles during the opening must not write back to the store either.
    EXPECT_EQ(Prefs::Gear.get(), "Manual");
    EXPECT_EQ(Prefs::Controller.get(), 1);
    // The true argument brings in buttons on inactive objects, so the flag is checked on those as
    // well.
    for (GameObject* p : {s, c})
        for (auto* b : p->GetComponentsInChildren<SettingMenuButtons>(true)) EXPECT_TRUE(b->triggerChange) << b->Button;
}

TEST_F(SettingsPanel, StoredValuesOutsideTheOptionsShowTheFallbackOption) {
    // store runs just before an opening; shown is the option that must then be on in the group of
    // that page.
    struct Case {
        std::function<void()> store;
        GameObject* page;
        const char* group;
        const char* shown;
    };
    // Three rows hold valid values (controller 0, resolution 1, quality High) as a contrast. The
    // others fall back by group: Steering, Manual, 50, Low, and Off for shadows and grass. The
    // lower-case "auto" counts as unknown, so the comparison is case-sensitive.
    const Case cases[] = {
        {[] { Prefs::Controller = 0; }, opening->controls.get(), "Controllers", "Button"},
        {[] { Prefs::Controller = 5; }, opening->controls.get(), "Controllers", "Steering"},
        {[] { Prefs::Gear = "auto"; }, opening->controls.get(), "Gear", "Manual"},
        {[] { Prefs::Resolution = 1; }, opening->settings.get(), "Resolution", "100"},
        {[] { Prefs::Resolution = 1.25f; }, opening->settings.get(), "Resolution", "50"},
        {[] { Prefs::Quality = "Ultra"; }, opening->settings.get(), "Graphics", "Low"},
        {[] { Prefs::Quality = "High"; }, opening->settings.get(), "Graphics", "High"},
        {[] { Prefs::Shadows = "Soft"; }, opening->settings.get(), "Shadows", "Off"},
        {[] { Prefs::Grass = ""; }, opening->settings.get(), "Grass", "Off"},
    };
    for (const Case& k : cases) {
        k.store();
        open();
        EXPECT_EQ(selected(k.page, k.group), k.shown) << k.group;
        // The store is read on opening, so the panel has to be closed before the next case can
        // show.
        close();
    }
}

TEST_F(SettingsPanel, ReopeningAfterTheStoreChangedMovesTheSelection) {
    Prefs::Controller = 0;
    Prefs::Quality = "High";
    open();
    close();
    // The first opening left Button and High switched on. The second has to switch those off as
    // well as put the new options on.
    Prefs::Controller = 2;
    Prefs::Quality = "Low";
    open();
    EXPECT_EQ(selected(opening->controls.get(), "Controllers"), "Steering") << "exactly one option is on";
    EXPECT_EQ(selected(opening->settings.get(), "Graphics"), "Low");
}

TEST_F(SettingsPanel, ATogglesActionRunsOnlyForTheOptionThatBecomesSelected) {
    Prefs::Gear = "Auto";
    open();
    // This changes two toggles, because the group switches Auto off. If the toggle going off ran
    // its action too, "Auto" could be stored over the new choice.
    control("Gear/Manual")->setIsOn(true);
    EXPECT_EQ(selected(opening->controls.get(), "Gear"), "Manual");
    EXPECT_EQ(Prefs::Gear.get(), "Manual") << "switching Auto off on the way did nothing";
    // Each gear mode has its own object among the driving controls: Gear for automatic and
    // ManualGear for manual.
    EXPECT_FALSE(at(uiControls, "Gear")->activeSelf());
    EXPECT_TRUE(at(uiControls, "ManualGear")->activeSelf());

    markScheme();
    control("Controllers/Tilt")->setIsOn(true);
    EXPECT_EQ(mobile->controllerType, 1);
    EXPECT_EQ(Prefs::Controller.get(), 1);
    // Marked again because choosing Tilt has just written 1 over the marker.
    markScheme();
    actionOf(opening->controls.get(), "Controllers/Button")->OnClicked();  // an option that is off
    EXPECT_EQ(mobile->controllerType, 7);
}

TEST_F(SettingsPanel, SlidersApplyAndStoreAtOnce) {
    open();
    sliderAt(opening->settings.get(), "Sound/Slider")->setValue(0.25f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.25f);
    EXPECT_FLOAT_EQ(Prefs::Audio.get(), 0.25f);
    // A negative value arrives unchanged in the controls and in the store, so the slider's range
    // reaches below zero.
    sliderAt(opening->controls.get(), "Sensitivity/Slider")->setValue(-0.2f);
    EXPECT_FLOAT_EQ(mobile->sensitivity, -0.2f);
    EXPECT_FLOAT_EQ(Prefs::Sensitivity.get(), -0.2f);
}

TEST_F(SettingsPanel, ShadowAndGearOptionsApplyToTheSunAndTheTruck) {
    auto* truck = GameObject::Create("Truck")->AddComponent<vehicle::CarController>();
    // The stored options are the opposite of the first ones chosen below, so choosing Off and
    // Manual is a real change of the toggles.
    Prefs::Shadows = "On";
    Prefs::Gear = "Auto";
    open();
    setting("Shadows/Off")->setIsOn(true);
    EXPECT_EQ(sun->shadows, LightShadows::None);
    EXPECT_EQ(Prefs::Shadows.get(), "Off");
    setting("Shadows/On")->setIsOn(true);
    // Switching shadows back on gives hard shadows, whatever the sun had before.
    EXPECT_EQ(sun->shadows, LightShadows::Hard);
    control("Gear/Manual")->setIsOn(true);
    EXPECT_FALSE(truck->automaticGear);
    control("Gear/Auto")->setIsOn(true);
    EXPECT_TRUE(truck->automaticGear);
    EXPECT_TRUE(at(uiControls, "Gear")->activeSelf());
    EXPECT_FALSE(at(uiControls, "ManualGear")->activeSelf());
}

TEST_F(SettingsPanel, TheTimeButtonAddsExactlyOneHour) {
    open();
    auto* time = at(opening->settings.get(), "DayTime/Time")->GetComponent<Button>();
    // The last hour passes midnight: 23.5 must become 0.5, which is hour - 23, while 13.5 simply
    // becomes 14.5.
    for (float hour : {0.0f, 13.5f, 23.5f}) {
        sky->setHour(hour);
        time->Press();
        EXPECT_NEAR(sky->hour(), hour + 1 >= 24 ? hour - 23 : hour + 1, 1e-3f) << hour;
    }
}

TEST_F(SettingsPanel, GrassSwitchesOnlyTheGrassOfTheMapsRegions) {
    GameObject* map = GameObject::Create("Map");
    std::vector<GameObject*> regionGrass, untouched;
    // These two children of the map have a Grass object as well but are not regions, so switching
    // every object of that name would fail the test.
    for (const char* name : {"Cities", "LoadMap"}) untouched.push_back(child(child(map, name), "Grass"));
    for (const char* name : {"Berlin", "BerlinBremen"}) {
        GameObject* region = child(map, name);
        regionGrass.push_back(child(region, "Grass"));
        // Inside a region the road must stay visible, so switching the whole region would fail
        // too.
        untouched.push_back(child(region, "Road"));
    }
    Prefs::Grass = "On";
    open();
    setting("Grass/Off")->setIsOn(true);
    EXPECT_EQ(Prefs::Grass.get(), "Off");
    for (GameObject* g : regionGrass) EXPECT_FALSE(g->activeSelf()) << g->path();
    for (GameObject* g : untouched) EXPECT_TRUE(g->activeSelf()) << g->path();
    // By now the grass objects are inactive, so switching them on again needs a way of finding
    // them that does not skip inactive objects.
    setting("Grass/On")->setIsOn(true);
    for (GameObject* g : regionGrass) EXPECT_TRUE(g->activeSelf()) << g->path();
}

TEST_F(SettingsPanel, OpeningFillsTheProfilePanel) {
    Prefs::Money = 12345;
    Prefs::Level = 3;
    Prefs::Xp = 700;
    Prefs::Player = "老王";
    open();
    GameObject* nav = opening->nav.get();
    EXPECT_EQ(at(nav, "Panel/Profile/Panel/Balance")->GetComponent<Text>()->text, game::TsTools::MoneyStr(12345));
    EXPECT_EQ(at(nav, "Panel/Profile/Panel/Experience")->GetComponent<Text>()->text, "3");
    EXPECT_EQ(at(nav, "Panel/Header/Name")->GetComponent<Text>()->text, "老王");
    // The ring shows the share of the current level's experience: 700 over what level 3 needs to
    // move up, so both the stored level and the points matter.
    EXPECT_FLOAT_EQ(at(nav, "Panel/Profile/Panel/Logo/Ring")->GetComponent<Image>()->fillAmount(),
                    700.0f / static_cast<float>(game::TsTools::XpToLevelUp(3)));
}

TEST_F(SettingsPanel, OpeningCoversTheSceneHidesTheFadeOverlayAndFreesUnusedResources) {
    // Added under UI after the fixture's own objects, so the panel is no longer the last child
    // until the opening moves it there. Later siblings are drawn on top.
    child(ui, "Tutorial(Clone)");
    // Read before the opening, since only the difference made by one opening is of interest.
    const int unloads = Resources::unloadUnusedAssetsCount(), bundles = Resources::unloadAllAssetBundlesCount();
    open();
    EXPECT_FALSE(transition->activeSelf());
    EXPECT_EQ(ui->transform()->children().back(), panel->transform()) << "drawn over everything under UI";
    EXPECT_EQ(Resources::unloadUnusedAssetsCount(), unloads + 1);
    EXPECT_EQ(Resources::unloadAllAssetBundlesCount(), bundles + 1);
}

TEST_F(SettingsPanel, ThePlayersPictureIsPutOnTheProfileOnceOnAndroid) {
    Application::setPlatform(RuntimePlatform::Android);
    gameservices::GameServices::Instance().Authenticate(nullptr);
    // The sign-in is answered over the following frames. The assertion below makes sure the
    // picture has arrived, as the rest of the test needs it.
    step(3);
    ASSERT_TRUE(gameservices::GameServices::Instance().localUser().image);
    auto* logo = at(opening->nav.get(), "Panel/Profile/Panel/Logo/Mask/Logo")->GetComponent<RawImage>();
    open();
    EXPECT_EQ(logo->texture.get(), gameservices::GameServices::Instance().localUser().image.get());
    EXPECT_TRUE(opening->isProfileImgSet);
    close();
    // A different picture is put in between the openings, because setting the same one twice could
    // not be told from leaving it alone.
    Texture other;
    logo->texture = &other;
    open();
    EXPECT_EQ(logo->texture.get(), &other) << "a second opening leaves the picture alone";
}

TEST_F(SettingsPanel, ClosingAfterAnEmptySceneOpeningDoesNothingHarmful) {
    // The pause object is inactive before the opening, so the opening's lookup finds nothing and
    // the closing has to cope with a null reference. The clock stops all the same.
    pause->SetActive(false);
    open();
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_EQ(opening->pause.get(), nullptr) << "looked up among active objects only";
    close();
    EXPECT_EQ(errors(), 0);
}

}  // namespace
}  // namespace menu_test
