#include "packages/rain/rain_controller.h"

#include <cmath>

#include "engine/app/debug.h"
#include "engine/core/gameobject.h"
#include "engine/core/registry.h"

namespace rain {

void RainController::setIntensity(float value) {
    if (!std::isfinite(value)) {
        engine::Debug::LogWarning("Rain: ignoring an intensity that is not a number");
        return;
    }
    intensity_ = engine::Mathf::Clamp01(value);
}

RainParticles RainController::particles() const {
    RainParticles p;
    p.emissionRate = emissionRate();
    p.areaSize = areaSize;
    p.fallSpeed = fallSpeed;
    // A drop lives as long as it takes to fall through the box.
    if (fallSpeed > 0) p.dropCount = static_cast<int>(std::lround(p.emissionRate * areaSize.y / fallSpeed));
    if (!camera_) camera_ = engine::GameObject::FindWithTag("MainCamera");
    p.center = camera_ ? camera_->transform()->position() : transform()->position();
    return p;
}

// The sound plays while it rains and falls silent in tunnels and dry spells.
void RainController::Update() {
    engine::AudioSource* s = sound.get();
    if (!s) return;
    s->volume = soundVolume();
    if (isRaining() && !s->isPlaying()) s->Play();
    else if (!isRaining() && s->isPlaying()) s->Stop();
}

void RainController::OnDisable() {
    if (engine::AudioSource* s = sound.get()) s->Stop();
}

void RainController::Fields(engine::FieldVisitor& v) {
    Component::Fields(v);
    v("sound", sound);
    v("maxEmission", maxEmission);
    v("areaSize", areaSize);
    v("fallSpeed", fallSpeed);
    v("maxVolume", maxVolume);
}

LH_REGISTER_COMPONENT(RainController, t) {}

}  // namespace rain
