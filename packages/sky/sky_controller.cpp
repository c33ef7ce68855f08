/*
 * Runs the sky's clock and lights the scene from it. Update advances the ticks, places the sun for
 * the new time, evaluates the lighting and hands it to the light source and render settings.
 * Setting the clock places the sun at once and calls the listeners, but the scene's own light
 * waits for the next Update or a call to UpdateSunAndMoon. lighting() reads the cached sun
 * position, so code that changes the ticks must also call placeSun.
 */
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
    if (ticks < 0 || ticks > DateTime::MaxTicks) {
        engine::Debug::LogWarning("Sky: the time {} lies outside the calendar; the clock is set to its nearest end",
                                  ticks);
        ticks = ticks < 0 ? 0 : DateTime::MaxTicks;
    }
    ticks_ = ticks;
    placeSun();
    auto listeners = timeSetListeners_;  // a listener may remove itself
    // The loop runs over the copy, so a listener removed by an earlier one is still called in this
    // round.
    for (auto& [id, listener] : listeners) listener();
}

int SkyController::AddTimeSetListener(std::function<void()> listener) {
    timeSetListeners_.emplace_back(++lastListenerId_, std::move(listener));
    return lastListenerId_;
}

void SkyController::RemoveTimeSetListener(int id) {
    std::erase_if(timeSetListeners_, [id](const auto& l) { return l.first == id; });
}

float SkyController::hour() const { return static_cast<float>(time().timeOfDayHours()); }

void SkyController::setHour(float hour) {
    if (!std::isfinite(hour)) {
        engine::Debug::LogWarning("Sky: ignoring a time of day that is not a number");
        return;
    }
    // Counted from midnight of the current date, so 24.5 gives 00:30 of the next day.
    setTicks(time().date().AddHours(hour).ticks);
}

SkyLighting SkyController::lighting() const { return EvaluateSky(sun_, atmosphere, clouds, highDynamicRange); }

void SkyController::UpdateSunAndMoon() {
    placeSun();
    applyLighting(lighting());
}

void SkyController::placeSun() { sun_ = SolarPosition(time(), latitude, longitude, utcOffset); }

// The scene takes its sun, fog and ambient light from the sky every frame.
void SkyController::applyLighting(const SkyLighting& light) {
    // Without a light source the fog and ambient colours are still set.
    if (engine::Light* l = lightSource.get()) {
        l->transform()->setRotation(engine::Quaternion::LookRotation(light.lightDirection));
        l->color = light.lightColor;
        l->intensity = light.lightIntensity;
    }
    engine::RenderSettings::setFogColor(light.fogColor);
    engine::RenderSettings::setAmbientLight(light.ambientColor);
}

// Gives isDay() and lighting() a sun that matches the clock before the first Update.
void SkyController::Awake() { placeSun(); }

void SkyController::Update() {
    if (dayLengthMinutes > 0) {
        // At 48 minutes a day, one second of scaled time is 86400 / 2880 = 30 game seconds.
        const double gameSeconds = static_cast<double>(engine::Time::deltaTime()) * 86400.0 / (dayLengthMinutes * 60.0);
        ticks_ = time().AddSeconds(gameSeconds).ticks;
        // At the calendar's end the date steps back a day and the hours keep turning.
        if (ticks_ >= DateTime::MaxTicks) ticks_ -= DateTime::TicksPerDay;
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
