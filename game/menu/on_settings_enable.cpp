/*
 * Refreshes the in-game menu each time it opens and leaves menu mode when it closes. OnEnable
 * disarms the SettingMenuButtons on all four pages, calls the pause button's MenuEnable, copies
 * the stored Prefs into toggles, sliders and labels, and then arms the buttons again. A control
 * whose value changes between those two steps shows the new value without applying its setting.
 * The clock is set to zero here, but it is MenuEnable::Disabled, reached from OnDisable, that
 * starts it again.
 */
#include "game/menu/on_settings_enable.h"

#include <string>

#include "engine/app/application.h"
#include "engine/app/debug.h"
#include "engine/assets/resources.h"
#include "engine/core/registry.h"
#include "engine/core/scene.h"
#include "engine/time/time.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/cockpit/scene_calls.h"
#include "game/cockpit/scene_paths.h"
#include "game/menu/menu_enable.h"
#include "game/menu/setting_menu_buttons.h"
#include "game/persistence/prefs.h"
#include "game/persistence/ts_tools.h"
#include "packages/gameservices/game_services.h"

namespace game {

namespace {

// Turns the option on and the other options of its group off. The group's toggles join it
// only after the menu itself has woken, so the group cannot be relied on to do it here.
void select(const engine::GameObject* page, const std::string& option) {
    // The option is a path below the page, such as "Gear/Auto"; a path that leads to no toggle
    // changes nothing and is only logged.
    engine::GameObject* chosen = ChildAt(page, option);
    auto* toggle = chosen ? chosen->GetComponent<engine::Toggle>() : nullptr;
    if (!toggle) {
        engine::Debug::LogWarning("{}: the menu has no option {}", page ? page->path() : "?", option);
        return;
    }
    // Only direct children of the same parent are switched off, so "Gear/Auto" clears the other
    // toggles under "Gear" and leaves "Controllers" alone. The chosen toggle is skipped here and
    // set last, when no other one is on.
    for (engine::Transform* sibling : chosen->transform()->parent()->children())
        if (auto* other = sibling->gameObject()->GetComponent<engine::Toggle>(); other && other != toggle)
            other->setIsOn(false);
    toggle->setIsOn(true);
}

void setSlider(const engine::GameObject* page, const std::string& path, float value) {
    if (auto* slider = ComponentAt<engine::Slider>(page, path)) slider->setValue(value);
}

void setText(const engine::GameObject* page, const std::string& path, const std::string& text) {
    if (auto* label = ComponentAt<engine::Text>(page, path)) label->SetText(text);
}

const char* onOff(bool on) { return on ? "On" : "Off"; }

}  // namespace

void OnSettingsEnable::Fields(engine::FieldVisitor& v) {
    Component::Fields(v);
    v("settings", settings);
    v("nav", nav);
    v("controls", controls);
    v("garage", garage);
    v("pause", pause);
    v("isProfileImgSet", isProfileImgSet);
}

// Looks exactly two levels down, at the children of each group. A SettingMenuButtons on a group
// itself or deeper inside a control keeps its flag and would apply its setting during a refresh.
void OnSettingsEnable::SetTrigger(bool trigger, engine::GameObject* page) {
    if (!page) return;
    for (engine::Transform* group : page->transform()->children())
        for (engine::Transform* control : group->children())
            if (auto* buttons = control->gameObject()->GetComponent<SettingMenuButtons>())
                buttons->triggerChange = trigger;
}

void OnSettingsEnable::OnEnable() {
    // The menu covers whatever the scene shows, also what was put under "UI" after it
    // (the first-run greeting).
    transform()->SetAsLastSibling();
    engine::GameObject* pages[] = {settings.get(), nav.get(), controls.get(), garage.get()};
    for (engine::GameObject* page : pages) SetTrigger(false, page);

    pause = engine::Scene::Find("UI/Pause");
    // Enabled stops a clock fade still running from the last closing, so this comes before the
    // clock is set to zero below.
    if (auto* menu = pause ? pause->GetComponent<MenuEnable>() : nullptr) menu->Enabled();

    showControls();
    showSettings();
    CallMethod(ComponentNamed(nav.get(), "JobList"), "SetCurrentJobMenu");
    engine::GameObject* garageList = ChildAt(garage.get(), "Garage");
    CallMethod(ComponentNamed(garageList, "TruckList"), "SetNavTruck", Prefs::CurrentTruck.get());
    engine::Time::setTimeScale(0);
    engine::Time::setFixedDeltaTime(0);
    showProfile();
    // Armed again only after every toggle and slider has its stored value; any sooner, and the
    // remaining ones would apply and store their settings once more.
    for (engine::GameObject* page : pages) SetTrigger(true, page);

    // The page objects wake after the menu: "active" is their own switch here.
    if (garage && garage->activeSelf()) CallMethod(ComponentNamed(garageList, "TruckList"), "SetList");
    SetActiveAt(SceneObject("UI"), "Transition", false);
    showProfilePicture();
    engine::Resources::UnloadUnusedAssets();
    engine::Resources::UnloadAllAssetBundles(true);
}

// Uses the pause object found by the last opening. MenuEnable::Disabled returns at once while that
// object is inactive in the hierarchy, and the clock then stays as it was.
void OnSettingsEnable::OnDisable() {
    if (auto* menu = pause ? pause->GetComponent<MenuEnable>() : nullptr) menu->Disabled();
}

void OnSettingsEnable::showControls() {
    const int scheme = Prefs::Controller;
    // Scheme 0 is "Button" and 1 is "Tilt"; every other number is shown as "Steering". The numbers
    // must match those that SettingMenuButtons passes to ChangeController.
    select(controls.get(), std::string("Controllers/") + (scheme == 0 ? "Button" : scheme == 1 ? "Tilt" : "Steering"));
    select(controls.get(), std::string("Gear/") + (Prefs::Gear.get() == "Auto" ? "Auto" : "Manual"));
    setSlider(controls.get(), "Sensitivity/Slider", Prefs::Sensitivity);
}

void OnSettingsEnable::showSettings() {
    const float divisor = Prefs::Resolution;
    const std::string quality = Prefs::Quality;
    // The stored value is a divisor, not a percentage: 1 selects "100", 1.5 selects "75" and
    // anything else "50". Comparing with == works because a float holds 1 and 1.5 exactly.
    select(settings.get(), std::string("Resolution/") + (divisor == 1 ? "100" : divisor == 1.5f ? "75" : "50"));
    // An unknown quality word falls back to "Low", so one option of the group is always asked for.
    select(settings.get(), "Graphics/" + (quality == "High" || quality == "Medium" ? quality : std::string("Low")));
    select(settings.get(), std::string("Shadows/") + onOff(Prefs::Shadows.get() == "On"));
    setSlider(settings.get(), "Sound/Slider", Prefs::Audio);
    select(settings.get(), std::string("Grass/") + onOff(Prefs::Grass.get() == "On"));
    select(settings.get(), std::string("ImageEffects/") + onOff(Prefs::ColorGrading));
    select(settings.get(), std::string("Bloom/") + onOff(Prefs::Bloom));
}

void OnSettingsEnable::showProfile() {
    const int level = Prefs::Level;
    setText(nav.get(), "Panel/Profile/Panel/Balance", TsTools::MoneyStr(Prefs::Money));
    setText(nav.get(), "Panel/Profile/Panel/Experience", std::to_string(level));
    setText(nav.get(), "Panel/Header/Name", Prefs::Player);
    if (auto* ring = ComponentAt<engine::Image>(nav.get(), "Panel/Profile/Panel/Logo/Ring")) {
        // The ring shows the share of the next level already earned: 300 of 1200 points fill it to
        // 0.25. The casts keep the fraction, which a division of whole numbers would cut to 0.
        const int needed = TsTools::XpToLevelUp(level);
        // A damaged level could ask for no experience at all: show the ring full, not NaN.
        ring->setFillAmount(needed > 0 ? static_cast<float>(Prefs::Xp.get()) / static_cast<float>(needed) : 1.0f);
    }
}

void OnSettingsEnable::showProfilePicture() {
    // Once the picture is set, later openings skip this. While the player is not signed in or has
    // no image yet, the flag stays false and the next opening tries again.
    if (isProfileImgSet || engine::Application::platform() != engine::RuntimePlatform::Android) return;
    const gameservices::LocalUser& user = gameservices::GameServices::Instance().localUser();
    if (!user.authenticated || !user.image) return;
    auto* logo = ComponentAt<engine::RawImage>(nav.get(), "Panel/Profile/Panel/Logo/Mask/Logo");
    if (!logo) return;
    logo->texture = user.image.get();
    isProfileImgSet = true;
}

LH_REGISTER_COMPONENT(OnSettingsEnable, t) {}

}  // namespace game
