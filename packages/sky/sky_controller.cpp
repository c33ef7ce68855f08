#include "packages/sky/sky_controller.h"

#include <cmath>

#include "engine/app/debug.h"
#include "engine/core/gameobject.h"
#include "engine/core/registry.h"
#include "engine/render/render_settings.h"
#include "engine/time/time.h"

namespace sky {

using engine::DateTime;

void SkyController::setTicks(std::int64_t ticks) {
    ticks_ = ticks;
    placeSun();
}

float SkyController::hour() const { return static_cast<float>(time().timeOfDayHours()); }

void SkyController::setHour(float hour) {
    if (!std::isfinite(hour)) {
        engine::Debug::LogWarning("Sky: ignoring a time of day that is not a number");
        return;
    }
    const std::int64_t midnight = time().date().ticks;
    setTicks(midnight + std::llround(static_cast<double>(hour) * 3600.0 * DateTime::TicksPerSecond));
}

SkyLighting SkyController::lighting() const { return EvaluateSky(sun_, atmosphere, clouds, highDynamicRange); }

void SkyController::UpdateSunAndMoon() {
    placeSun();
    applyLighting(lighting());
}

void SkyController::placeSun() { sun_ = SolarPosition(time(), latitude, longitude, utcOffset); }

// The scene takes its sun, fog and ambient light from the sky every frame.
void SkyController::applyLighting(const SkyLighting& light) {
    if (engine::Light* l = lightSource.get()) {
        l->transform()->setRotation(engine::Quaternion::LookRotation(light.lightDirection));
        l->color = light.lightColor;
        l->intensity = light.lightIntensity;
    }
    engine::RenderSettings::setFogColor(light.fogColor);
    engine::RenderSettings::setAmbientLight(light.ambientColor);
}

void SkyController::Awake() { placeSun(); }

void SkyController::Update() {
    if (dayLengthMinutes > 0) {
        const double gameSeconds = static_cast<double>(engine::Time::deltaTime()) * 86400.0 / (dayLengthMinutes * 60.0);
        ticks_ += std::llround(gameSeconds * DateTime::TicksPerSecond);
    }
    UpdateSunAndMoon();
}

void SkyController::Fields(engine::FieldVisitor& v) {
    Component::Fields(v);
    v("ticks", ticks_);
    v("dayLengthMinutes", dayLengthMinutes);
    v("latitude", latitude);
    v("longitude", longitude);
    v("utcOffset", utcOffset);
    v("atmosphere", atmosphere);
    v("clouds", clouds);
    v("highDynamicRange", highDynamicRange);
    v("lightSource", lightSource);
}

LH_REGISTER_COMPONENT(SkyController, t) { t.method("UpdateSunAndMoon", &SkyController::UpdateSunAndMoon); }

}  // namespace sky
