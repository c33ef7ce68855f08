#include "game/menu/menu_enable.h"

#include "engine/app/debug.h"
#include "engine/core/registry.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/time/time.h"
#include "game/cameras/camera_mouse_orbit.h"
#include "game/menu/channel_interstitial.h"
#include "packages/vehicle/camera_rig.h"
#include "packages/vehicle/settings.h"

namespace game {

namespace {

constexpr float SongVolume = 0.7f;
// Closing starts the clock at a crawl and raises it every few hundredths of game time.
constexpr float FirstTimeScale = 0.02f, FirstFixedStep = 0.0004f;
constexpr float TimeScaleStep = 0.04f, FixedStepStep = 0.0008f, StepWait = 0.03f;

void setOrbiting(bool on) {
    engine::GameObject* camera = engine::Scene::FindWithTag("MainCamera");
    auto* rig = camera ? camera->GetComponent<vehicle::CameraRig>() : nullptr;
    if (auto* orbit = rig ? dynamic_cast<CameraMouseOrbit*>(rig->mouseOrbit()) : nullptr) orbit->orbit = on;
}

// Inactive ones too: a sound switched on later must not escape the menu's silence.
void muteAll(bool mute) {
    for (engine::AudioSource* s : engine::Scene::FindObjectsOfType<engine::AudioSource>(true)) s->mute = mute;
}

}  // namespace

void MenuEnable::Fields(engine::FieldVisitor& v) {
    Component::Fields(v);
    v("song", song);
    v("MenuNav", MenuNav);
}

void MenuEnable::Enabled() {
    engine::Debug::Log("打开菜单!");
    // Reopened while the clock was still speeding up: the menu holds the clock now.
    if (fade_) StopCoroutine(fade_);
    setOrbiting(false);
    muteAll(true);
    // A menu that was opened again without being closed keeps its one song.
    if (!songSource_) songSource_ = gameObject()->AddComponent<engine::AudioSource>();
    songSource_->playOnAwake = false;
    songSource_->clip = song;
    songSource_->volume = SongVolume;
    songSource_->loop = true;
    songSource_->mute = false;
    songSource_->Play();
    if (MenuNav) MenuNav->SetActive(true);
    ShowYuanSheng();
}

void MenuEnable::Disabled() {
    if (!gameObject()->activeInHierarchy()) return;
    setOrbiting(true);
    muteAll(false);
    engine::Time::setTimeScale(FirstTimeScale);
    engine::Time::setFixedDeltaTime(FirstFixedStep);
    if (fade_) StopCoroutine(fade_);
    fade_ = StartCoroutine(FadeTimeScale());
    if (songSource_) engine::Destroy(songSource_.get());
    songSource_.reset();
    if (MenuNav) MenuNav->SetActive(false);
}

engine::Routine MenuEnable::FadeTimeScale() {
    for (;;) {
        if (engine::Time::timeScale() < 1) {
            engine::Time::setTimeScale(engine::Time::timeScale() + TimeScaleStep);
            engine::Time::setFixedDeltaTime(engine::Time::fixedDeltaTime() + FixedStepStep);
            co_await engine::WaitForSeconds(StepWait);
        } else {
            engine::Time::setFixedDeltaTime(vehicle::Settings::current().fixedTimeStep);
            engine::Time::setTimeScale(1);
            co_return;
        }
    }
}

LH_REGISTER_COMPONENT(MenuEnable, t) {
    t.method("Enabled", &MenuEnable::Enabled);
    t.method("Disabled", &MenuEnable::Disabled);
}

}  // namespace game
