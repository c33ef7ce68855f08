// The driving scene's graphics and control settings from the save: render resolution,
// post effects, manual gear layout, volume and steering sensitivity, and the once-a-second
// adjustment of reflections, cab glow, exposure, sun light and bloom to the time of day.
#include <algorithm>
#include <cmath>

#include "engine/app/application.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio_listener.h"
#include "engine/core/runtime.h"
#include "engine/render/quality_settings.h"
#include "engine/render/render_settings.h"
#include "engine/render/screen.h"
#include "engine/settings/settings.h"
#include "game/cameras/camera_mouse_orbit.h"
#include "game/cockpit/rcc_mobile_buttons.h"
#include "game/cockpit/scene_paths.h"
#include "game/menu/setting_menu_buttons.h"
#include "game/persistence/keys.h"
#include "game/persistence/prefs.h"
#include "game/scene/init.h"
#include "packages/posteffects/post_processing_behaviour.h"
#include "packages/sky/sky_controller.h"
#include "packages/vehicle/camera_rig.h"
#include "packages/vehicle/car_controller.h"

namespace game {

namespace {

// Exposure at full night, when the sky's blend is 0; at full day it is 0.
constexpr float NightExposure = 1.5f;

// The result may be null, so callers test it before touching the effects.
posteffects::PostProcessingProfile* postProfile() {
    return engine::Resources::Load<posteffects::PostProcessingProfile>("PostProfile");
}

}  // namespace

// Here res is a divisor, not a size: a stored 1920 x 1080 with 1.5 gives 1280 x 720. The
// comparison is written so that NaN is turned away along with zero and negative values.
void Init::SetResolution(float res) {
    if (!(res > 0)) return;  // a damaged stored divisor must not make a zero-sized screen
    // Recorded by the menu's first start; a drive started without the menu uses the screen.
    int storedW = engine::Settings::GetInt(Keys::ScreenWidth), storedH = engine::Settings::GetInt(Keys::ScreenHeight);
    // If either side is missing both are replaced, so width and height come from the same source.
    if (storedW <= 0 || storedH <= 0) storedW = engine::Screen::nativeWidth(), storedH = engine::Screen::nativeHeight();
    int w = static_cast<int>(static_cast<float>(storedW) / res);
    int h = static_cast<int>(static_cast<float>(storedH) / res);
    Prefs::Resolution = res;
    // The longer side becomes the width, so a size recorded in portrait still gives a landscape
    // screen.
    engine::Screen::SetResolution(std::max(w, h), std::min(w, h), true);
    if (vcc)
        if (auto* orbit = dynamic_cast<CameraMouseOrbit*>(vcc->mouseOrbit())) {
            // Computed from the unscaled speeds, so calling this again does not multiply the
            // factor twice. With a divisor of 2 the speeds double while each side has half the
            // pixels.
            orbit->_horizontalSpeed = orbit->horizontalSpeed * res;
            orbit->_verticalSpeed = orbit->verticalSpeed * res;
        }
    ReapplySteeringWheel(SceneObject("UI/Controls"));
}

// Applies the saved settings to the scene. SetTruck should have run before, since a manual gear
// choice is written to the truck's controller.
void Init::LoadSettings() {
    const std::string quality = Prefs::Quality;
    // Other stored text is ignored and leaves the current quality in place.
    if (quality == "High" || quality == "Medium" || quality == "Low") SettingMenuButtons::SetQuality("Quality" + quality);
    if (sky && sky->lightSource)
        sky->lightSource->shadows = Prefs::Shadows.get() == "On" ? engine::LightShadows::Hard : engine::LightShadows::None;
    if (engine::Application::platform() == engine::RuntimePlatform::Editor) engine::QualitySettings::setAntiAliasing(8);
    _setPostEffects();

    // Anything but "Auto" counts as manual. The on-screen controls are rearranged even if there is
    // no truck controller to switch.
    if (Prefs::Gear.get() != "Auto") {
        if (auto* controller = truck ? truck->GetComponent<vehicle::CarController>() : nullptr)
            controller->automaticGear = false;
        engine::GameObject* controls = SceneObject("UI/Controls");
        ShowGearControls(controls, false);
        PlaceManualGearDown(controls, Prefs::Controller);
    }
    engine::AudioListener::setVolume(Prefs::Audio);
    if (auto* buttons = SceneComponent<RCC_MobileButtons>("UI/Controls")) buttons->sensitivity = Prefs::Sensitivity;
}

// Sets up grading and bloom for the present time of day; _UpdateReflectionIntensity carries them
// on from there. The behaviour component is added when either effect is on and removed when both
// are off.
void Init::_setPostEffects() {
    isColorGradingOn = Prefs::ColorGrading;
    isBloomOn = Prefs::Bloom;
    const bool night = sky && sky->isNight();
    if (isColorGradingOn || isBloomOn) {
        behaviour = GetComponent<posteffects::PostProcessingBehaviour>();
        if (!behaviour) behaviour = gameObject()->AddComponent<posteffects::PostProcessingBehaviour>();
        posteffects::PostProcessingProfile* profile = postProfile();
        behaviour->profile = profile;
        if (profile) {
            // cgm is a working copy: the exposure is changed in it and the whole block is then
            // written back to the profile, here and in the later updates.
            cgm = profile->colorGrading.settings;
            // Bloom is held back at night even when switched on; the sunrise step in
            // _UpdateReflectionIntensity enables it.
            profile->bloom.enabled = !night && isBloomOn;
        }
        exposure = night ? NightExposure : 0;
        if (isColorGradingOn) {
            cgm.postExposure = exposure;
            if (profile) {
                profile->colorGrading.settings = cgm;
                profile->colorGrading.enabled = true;
            }
            if (sky) sky->highDynamicRange = true;
        } else {
            if (sky) sky->highDynamicRange = false;
            if (profile) profile->colorGrading.enabled = false;
        }
    } else if (auto* present = GetComponent<posteffects::PostProcessingBehaviour>()) {
        engine::DestroyImmediate(present);
        behaviour = nullptr;
    }
    // Marks the end of the day or night change already reached, so the updates start from the
    // matching exposure.
    if (!night) {
        exposure = 0;
        daySet = true;
    } else {
        exposure = NightExposure;
        nightSet = true;
    }
}

// Updates at once and then every second. The loop has no end of its own.
engine::Routine Init::UpdateReflectionIntensity() {
    for (;;) {
        _UpdateReflectionIntensity();
        co_await engine::WaitForSeconds(1);
    }
}

// Follows the sky's blend, where 0 is night and 1 is day. Exposure moves gradually with it, while
// the sun light and bloom switch once per change.
void Init::_UpdateReflectionIntensity() {
    if (!sky) return;
    const float v = sky->dayNightBlend();
    // The floor keeps some reflection at night, when the blend falls to 0.
    engine::RenderSettings::setReflectionIntensity(std::max(v, 0.25f));
    if (isInterior) {
        engine::Color glow = sky->fogColor() + engine::Color(0.1f, 0.1f, 0.1f, 1);
        if (interior) interior->SetColor("_EmisColor", glow);
        if (wheel) wheel->SetColor("_EmisColor", glow);
    }
    // While both flags are set the exposure rests; the day and night switches below each clear one
    // of them, which lets it move again. An unchanged blend is skipped too.
    if (isColorGradingOn && !(nightSet && daySet) && v != lerp) {
        // Night exposure faded out by the blend: 0.4 gives 1.5 - 0.6 = 0.9.
        float a = NightExposure - NightExposure * v;
        exposure = a;
        if (a >= NightExposure) {
            exposure = NightExposure;
            // Full night is reached; the sunrise switch clears this flag again.
            nightSet = true;
        } else if (a <= 0.01f) {
            // Snaps the last small remainder to zero, so day counts as reached slightly before the
            // blend is exactly 1.
            a = 0;
            exposure = 0;
            daySet = true;
        }
        cgm.postExposure = std::clamp(a, 0.0f, NightExposure);
        if (auto* profile = postProfile()) profile->colorGrading.settings = cgm;
    }
    lerp = v;

    // Left null when the player has bloom off, so sunrise cannot turn it on.
    posteffects::PostProcessingProfile* profile = isBloomOn ? postProfile() : nullptr;
    // isEnabled remembers the last switch, so each side runs once per change and nothing happens
    // while the sky is neither day nor night.
    if (sky->isDay() && !isEnabled) {
        if (sky->lightSource) sky->lightSource->setEnabled(true);
        isEnabled = true;
        if (profile) profile->bloom.enabled = true;
        nightSet = false;
    } else if (sky->isNight() && isEnabled) {
        if (sky->lightSource) sky->lightSource->setEnabled(false);
        isEnabled = false;
        if (profile) profile->bloom.enabled = false;
        daySet = false;
    }
}

}  // namespace game
