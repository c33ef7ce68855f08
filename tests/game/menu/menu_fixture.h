/*
 * Gives the menu tests a small scene in which a change to a control travels the same way as in the
 * game. A toggle, slider or button raises its event, a persistent call finds SettingMenuButtons on
 * the same object by name, and the Button text there says which action to run. The constructor
 * builds the whole tree with the panel switched off, so the menu is complete before open() first
 * activates it. Tests then reach controls by path, read their state back, and check the requests
 * gathered in hostCalls. The vehicle settings are shared between tests and are reset before and
 * after each one.
 */
#pragma once
// The in-game menu built in code: the pause button "UI/Pause" with its menu controller, the
// menu "UI/SettingsPanel" (inactive) with its header, tabs and four pages whose groups of
// toggles and sliders carry the settings actions, the on-screen controls, the sky, the
// main camera with its orbit mode, and a host that records what it is asked to show.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio_source.h"
#include "engine/core/registry.h"
#include "engine/core/scene.h"
#include "engine/render/light.h"
#include "engine/settings/settings.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "game/cameras/camera_mouse_orbit.h"
#include "game/menu/menu_change.h"
#include "game/menu/menu_enable.h"
#include "game/menu/on_settings_enable.h"
#include "game/menu/setting_menu_buttons.h"
#include "packages/sky/sky_controller.h"
#include "packages/vehicle/camera_rig.h"
#include "packages/vehicle/settings.h"
#include "tests/support/fixture.h"
#include "tests/support/recording_host.h"

namespace menu_test {

using namespace engine;
using game::SettingMenuButtons;

// One option of a toggle group or a slider, with the action it names.
struct Control {
    // Becomes the object's name and so the last part of its lookup path: {"50", "Res50"} in the
    // Resolution group is found as "Resolution/50".
    const char* name;
    // Copied into SettingMenuButtons::Button, where it selects the action; it need not resemble
    // the name.
    const char* action;
};

class MenuTest : public testing_support::EngineTest {
protected:
    MenuTest() {
        vehicle::Settings::Reset();
        // Hooked up before any object exists, so that requests made while the scene is being built
        // are recorded too.
        testing_support::RecordHostCalls(hostCalls);
        GameObject* cameraObject = GameObject::Create("Main Camera");
        cameraObject->setTag("MainCamera");
        rig = cameraObject->AddComponent<vehicle::CameraRig>();
        orbit = cameraObject->AddComponent<game::CameraMouseOrbit>();
        GameObject* assets = GameObject::Create("Assets");
        GameObject* dome = child(assets, "Sky Dome");
        sky = dome->AddComponent<sky::SkyController>();
        sun = child(dome, "Light")->AddComponent<Light>();
        menuNav = child(assets, "MenuNavigation");
        menuNav->SetActive(false);

        ui = GameObject::Create("UI");
        pause = child(ui, "Pause");
        menu = pause->AddComponent<game::MenuEnable>();
        auto clip = std::make_unique<AudioClip>();
        clip->lengthSeconds = 9.6f;
        // Resources takes over ownership of the clip and hands back a plain pointer, which stays
        // usable after the local unique_ptr is emptied.
        menu->song = static_cast<AudioClip*>(Resources::keep(std::move(clip)));
        menu->MenuNav = menuNav;
        uiControls = child(ui, "Controls");
        child(uiControls, "Gear");
        child(uiControls, "ManualGear")->SetActive(false);
        transition = child(ui, "Transition");

        panel = child(ui, "SettingsPanel");
        // Switched off before any component or page is attached, so nothing on the panel goes
        // active half wired.
        panel->SetActive(false);
        opening = panel->AddComponent<game::OnSettingsEnable>();
        buildHeader();
        // The four pages must be assigned before the build calls below, which reach them through
        // these fields.
        opening->nav = page("Navigation");
        opening->settings = page("Settings");
        opening->controls = page("Controls");
        opening->garage = page("Garage");
        buildSettings();
        buildControls();
        buildProfile();
        child(opening->garage.get(), "Garage");
        opening->garage->SetActive(false);
        step();
    }
    ~MenuTest() override { vehicle::Settings::Reset(); }

    GameObject* page(const std::string& name) { return child(panel, name); }

    void group(GameObject* p, const std::string& name, std::vector<Control> options) {
        GameObject* g = child(p, name);
        auto* toggles = g->AddComponent<ToggleGroup>();
        child(g, "Label")->AddComponent<Text>();  // a caption: no action of its own
        for (const Control& c : options) {
            GameObject* o = child(g, c.name);
            auto* t = o->AddComponent<Toggle>();
            // The toggle is set off silently and bound last, so building a group triggers no
            // action and leaves no option on.
            t->SetIsOnWithoutNotify(false);
            t->setGroup(toggles);
            o->AddComponent<SettingMenuButtons>()->Button = c.action;
            bindToOnClicked(t->onValueChanged, o);
        }
    }
    // The control sits one level below its caption object, so the slider called "Sound" is found
    // at "Sound/Slider". The range is set before the event is bound, so a value adjusted to fit it
    // runs no action.
    void slider(GameObject* p, const std::string& name, const char* action, float lo, float hi) {
        GameObject* s = child(child(p, name), "Slider");
        auto* sl = s->AddComponent<Slider>();
        sl->setMinValue(lo);
        sl->setMaxValue(hi);
        s->AddComponent<SettingMenuButtons>()->Button = action;
        bindToOnClicked(sl->onValueChanged, s);
    }
    // As the content binds them: a persistent call to the control's own SettingMenuButtons.
    static void bindToOnClicked(EventBase& e, GameObject* target) {
        // Component and method are plain text that the compiler can't check: renaming
        // SettingMenuButtons or OnClicked means changing them here as well.
        PersistentCall call;
        call.target = target;
        call.component = "SettingMenuButtons";
        call.method = "OnClicked";
        e.persistentCalls.push_back(call);
    }

    void buildHeader() {
        header = child(panel, "Header")->AddComponent<game::MenuChange>();
        // Each pass makes one tab and fills two fields of MenuChange through pointers. "Garage"
        // gives a tab with the sprite "GarageIcon" and a selected sprite "GarageSelected". Tabs
        // share their names with the pages, so a path from the panel needs "Header/" in front to
        // reach a tab.
        for (auto [name, tab, selected] :
             {std::tuple{"Navigation", &header->nav, &header->navSelected},
              std::tuple{"Settings", &header->settings, &header->settingsSelected},
              std::tuple{"Controls", &header->controls, &header->controlsSelected},
              std::tuple{"Garage", &header->garage, &header->garageSelected}}) {
            GameObject* t = child(header->gameObject(), name);
            t->AddComponent<Image>();
            child(t, "Image")->AddComponent<Image>()->sprite = sprite(std::string(name) + "Icon");
            *tab = t;
            *selected = sprite(std::string(name) + "Selected");
        }
    }
    // Only the name is set, which is what tells one sprite from another; Resources owns it, so the
    // returned pointer outlives this call.
    static Sprite* sprite(const std::string& name) {
        auto s = std::make_unique<Sprite>();
        s->setName(name);
        return static_cast<Sprite*>(Resources::keep(std::move(s)));
    }
    void buildSettings() {
        GameObject* s = opening->settings.get();
        group(s, "Resolution", {{"100", "Res100"}, {"75", "Res75"}, {"50", "Res50"}});
        group(s, "Graphics", {{"Low", "QualityLow"}, {"Medium", "QualityMedium"}, {"High", "QualityHigh"}});
        group(s, "Shadows", {{"On", "ShadowOn"}, {"Off", "ShadowOff"}});
        group(s, "Grass", {{"On", "GrassOn"}, {"Off", "GrassOff"}});
        // Group and action names differ here: look the toggles up under "ImageEffects", though
        // their actions are ColorOn and ColorOff.
        group(s, "ImageEffects", {{"On", "ColorOn"}, {"Off", "ColorOff"}});
        group(s, "Bloom", {{"On", "BloomOn"}, {"Off", "BloomOff"}});
        slider(s, "Sound", "Sound", 0, 1);
        // The time of day is a plain button, so its action hangs on onClick instead of a value
        // change.
        GameObject* time = child(child(s, "DayTime"), "Time");
        time->AddComponent<SettingMenuButtons>()->Button = "Time";
        bindToOnClicked(time->AddComponent<Button>()->onClick, time);
    }
    void buildControls() {
        GameObject* c = opening->controls.get();
        group(c, "Controllers", {{"Button", "ControllerButton"}, {"Tilt", "ControllerTilt"}, {"Steering", "ControllerSteer"}});
        group(c, "Gear", {{"Auto", "GearAutomatic"}, {"Manual", "GearManual"}});
        slider(c, "Sensitivity", "Sensitivity", -0.5f, 0.5f);
    }
    void buildProfile() {
        GameObject* profile = child(child(child(opening->nav.get(), "Panel"), "Profile"), "Panel");
        child(profile, "Balance")->AddComponent<Text>();
        child(profile, "Experience")->AddComponent<Text>();
        // Finds the outer "Panel" made at the top of this method, not the one inside Profile, and
        // would dereference null if it ran first.
        child(child(opening->nav.get()->transform()->Find("Panel")->gameObject(), "Header"), "Name")->AddComponent<Text>();
        GameObject* logo = child(profile, "Logo");
        child(logo, "Ring")->AddComponent<Image>();
        child(child(logo, "Mask"), "Logo")->AddComponent<RawImage>();
    }

    // Activates the panel directly, without going through the pause button and its MenuEnable; the
    // step gives the menu a frame to react.
    void open() {
        panel->SetActive(true);
        step();
    }
    void close() {
        panel->SetActive(false);
        step();
    }
    // The path is relative to root, and a missing object gives null. The typed helpers below don't
    // check for that, so use this one to test whether something exists.
    GameObject* at(GameObject* root, const std::string& path) const {
        Transform* t = root->transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    }
    Toggle* toggle(GameObject* p, const std::string& path) const { return at(p, path)->GetComponent<Toggle>(); }
    Toggle* setting(const std::string& path) const { return toggle(opening->settings.get(), path); }
    Toggle* control(const std::string& path) const { return toggle(opening->controls.get(), path); }
    Slider* sliderAt(GameObject* p, const std::string& path) const { return at(p, path)->GetComponent<Slider>(); }
    // The option of a group that is on, "" when none is and "several" when more than one is.
    std::string selected(GameObject* p, const std::string& groupName) const {
        std::string on;
        // Children without a Toggle, such as the Label, are skipped. With Low and High both on,
        // the result goes from "" to "Low" to "several", and a third would leave it at "several".
        for (Transform* t : at(p, groupName)->transform()->children())
            if (auto* tg = t->gameObject()->GetComponent<Toggle>(); tg && tg->isOn())
                on = on.empty() ? t->gameObject()->name() : "several";
        return on;
    }
    int interstitials() const {
        int n = 0;
        // Each match adds 1. The count runs from the start of the test, since this fixture never
        // clears hostCalls: opening the menu and then its Garage tab gives 2.
        for (const auto& c : hostCalls) n += c == "ChaPing";
        return n;
    }

    std::vector<std::string> hostCalls;
    // These pointers are borrowed: the fixture deletes none of the objects, and a pointer must not
    // be used once its object is destroyed.
    vehicle::CameraRig* rig = nullptr;
    game::CameraMouseOrbit* orbit = nullptr;
    sky::SkyController* sky = nullptr;
    Light* sun = nullptr;
    GameObject *ui = nullptr, *pause = nullptr, *panel = nullptr, *menuNav = nullptr, *uiControls = nullptr,
               *transition = nullptr;
    game::MenuEnable* menu = nullptr;
    game::OnSettingsEnable* opening = nullptr;
    game::MenuChange* header = nullptr;
};

}  // namespace menu_test
