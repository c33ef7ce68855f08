// The truck's own sounds: the engine's hum, the starter and the gear change.
#include "packages/vehicle/car_controller.h"

namespace vehicle {

namespace {
engine::AudioSource* soundAt(engine::Transform* root, const char* path) {
    engine::Transform* t = root->Find(path);
    return t ? t->gameObject()->GetComponent<engine::AudioSource>() : nullptr;
}
}  // namespace

void CarController::Awake() {
    if (!engineSound) engineSound = soundAt(transform(), "Sounds/Engine");
    if (!shiftSound) shiftSound = soundAt(transform(), "Sounds/GearShift");
    if (!startSound) startSound = soundAt(transform(), "Sounds/EngineStart");
}

void CarController::play(engine::AudioSource* source) {
    if (source && source->isActiveAndEnabled()) source->Play();
}

void CarController::updateSounds() {
    engine::AudioSource* hum = engineSound.get();
    if (!hum || !hum->isActiveAndEnabled()) return;
    if (!engineRunning) {
        if (hum->isPlaying()) hum->Stop();
        return;
    }
    hum->loop = true;
    if (!hum->isPlaying()) hum->Play();
    float revs = engine::Mathf::InverseLerp(minEngineRPM, maxEngineRPM, engineRPM);
    hum->pitch = engine::Mathf::Lerp(idlePitch, governedPitch, revs);
    // Louder under load; the cab keeps most of it out.
    hum->volume = (0.35f + 0.65f * engine::Mathf::Clamp01(throttleInput)) * (cameraInside ? 0.5f : 1.0f);
}

}  // namespace vehicle
