/*
 * Carries out the action named by a menu control's Button string. OnClicked reads the Toggle and
 * Slider on its own object and hands both values to apply, which picks a single action by name.
 * The helpers then change the running scene and store the choice in Prefs, or pass the work on to
 * Init, RCC_MobileButtons or SetQuality. Scene objects that cannot be found are skipped.
 */
#include "game/menu/setting_menu_buttons.h"

#include "engine/app/debug.h"
#include "engine/audio/audio_listener.h"
#include "engine/core/registry.h"
#include "engine/core/scene.h"
#include "engine/render/light.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "game/cockpit/rcc_mobile_buttons.h"
#include "game/cockpit/scene_calls.h"
#include "game/cockpit/scene_paths.h"
#include "game/persistence/prefs.h"
#include "game/scene/init.h"
#include "game/world/map_regions.h"
#include "packages/sky/sky_controller.h"
#include "packages/vehicle/car_controller.h"

namespace game {

namespace {

RCC_MobileButtons* mobileButtons() { return SceneComponent<RCC_MobileButtons>("UI/Controls"); }

void setSensitivity(float value) {
    if (RCC_MobileButtons* mobile = mobileButtons()) mobile->sensitivity = value;
    // Stored even when the scene has no mobile controls to change.
    Prefs::Sensitivity = value;
    ReapplySteeringWheel(SceneObject("UI/Controls"));
}

void setPostEffects() {
    // Takes no value, so apply stores the new choice in Prefs before calling this.
    if (Init* init = SceneController()) init->_setPostEffects();
}

void setShadows(bool on) {
    if (auto* light = SceneComponent<engine::Light>("Assets/Sky Dome/Light"))
        light->shadows = on ? engine::LightShadows::Hard : engine::LightShadows::None;
    Prefs::Shadows = on ? "On" : "Off";
}

// Every region of the map has its grass; the city zones and load triggers have none.
void setGrass(bool on) {
    Prefs::Grass = on ? "On" : "Off";
    for (engine::Transform* region : MapRegions()) {
        if (engine::Transform* grass = region->Find("Grass")) grass->gameObject()->SetActive(on);
        else engine::Debug::LogWarning("The grass setting skips Map/{}: it has no Grass", region->gameObject()->name());
    }
}

void setResolution(float divisor) {
    if (Init* init = SceneController()) init->SetResolution(divisor);
}

void setController(int scheme) {
    if (RCC_MobileButtons* mobile = mobileButtons()) mobile->ChangeController(scheme);
}

void setGear(bool automatic) {
    // The choice is stored first and does not depend on a truck being in the scene.
    Prefs::Gear = automatic ? "Auto" : "Manual";
    if (auto* truck = engine::Scene::FindObjectOfType<vehicle::CarController>()) truck->automaticGear = automatic;
    ShowGearControls(SceneObject("UI/Controls"), automatic);
}

// Moves on from the sky's present hour, for example from 14 to 15, and stores nothing in Prefs.
void nextHour() {
    if (auto* sky = SceneComponent<sky::SkyController>("Assets/Sky Dome")) sky->setHour(sky->hour() + 1);
}

}  // namespace

void SettingMenuButtons::Fields(engine::FieldVisitor& v) {
    Component::Fields(v);
    v("Button", Button);
    v("triggerChange", triggerChange);
}

void SettingMenuButtons::OnClicked() {
    if (!triggerChange) return;
    auto* toggle = GetComponent<engine::Toggle>();
    auto* slider = GetComponent<engine::Slider>();
    // A missing toggle counts as off and a missing slider as 0, so a plain button such as "Time"
    // arrives as false and 0.
    apply(toggle && toggle->isOn(), slider ? slider->value() : 0.0f);
}

void SettingMenuButtons::apply(bool toggleOn, float sliderValue) {
    const std::string& b = Button;
    // Sensitivity, Sound and Time must stay above the toggleOn test: they have no toggle that is
    // on, and below it they would never act. A Button that matches no branch does nothing.
    if (b == "Sensitivity") {
        setSensitivity(sliderValue);
    } else if (b == "Sound") {
        engine::AudioListener::setVolume(sliderValue);
        Prefs::Audio = sliderValue;
    } else if (b == "Time") {
        nextHour();
    } else if (!toggleOn) {
        // A toggle switched off: the option switched on in its place acts.
    } else if (b == "ColorOn" || b == "ColorOff") {
        Prefs::ColorGrading = b == "ColorOn";
        setPostEffects();
    } else if (b == "BloomOn" || b == "BloomOff") {
        Prefs::Bloom = b == "BloomOn";
        setPostEffects();
    } else if (b == "ShadowOn" || b == "ShadowOff") {
        setShadows(b == "ShadowOn");
    } else if (b == "GrassOn" || b == "GrassOff") {
        setGrass(b == "GrassOn");
    } else if (b == "QualityLow" || b == "QualityMedium" || b == "QualityHigh") {
        SetQuality(b);
    } else if (b == "Res100" || b == "Res75" || b == "Res50") {
        // Passes a divisor, the form in which the menu reads the resolution back: 1 for "Res100",
        // 1.5 for "Res75" and 2 for "Res50".
        setResolution(b == "Res100" ? 1.0f : b == "Res75" ? 1.5f : 2.0f);
    } else if (b == "ControllerButton" || b == "ControllerTilt" || b == "ControllerSteer") {
        // These numbers are the ones OnSettingsEnable turns back into the selected option, so both
        // places must change together.
        setController(b == "ControllerButton" ? 0 : b == "ControllerTilt" ? 1 : 2);
    } else if (b == "GearAutomatic" || b == "GearManual") {
        setGear(b == "GearAutomatic");
    }
}

LH_REGISTER_COMPONENT(SettingMenuButtons, t) { t.method("OnClicked", &SettingMenuButtons::OnClicked); }

}  // namespace game
