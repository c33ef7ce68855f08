#pragma once
// The time-of-day sky. Its clock is a calendar date-time in ticks (as the save keeps it)
// that runs with scaled game time, one game day per dayLengthMinutes of real play. From the
// clock and the place on the map it works out the sun and moon, the day-night blend and the
// light, fog and ambient colours, and turns its light source to follow the sun.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/light.h"
#include "engine/time/datetime.h"
#include "packages/sky/sky_lighting.h"

namespace sky {

class SkyController : public engine::Component {
public:
    Atmosphere atmosphere;
    Clouds clouds;
    bool highDynamicRange = false;
    float dayLengthMinutes = 48;  // real minutes per game day at time scale 1; 0 holds the clock
    // Central Europe, where the map lies.
    float latitude = 50;
    float longitude = 10;
    float utcOffset = 1;
    // The directional light that follows the sun (and the moon by night).
    engine::Handle<engine::Light> lightSource;

    std::int64_t ticks() const { return ticks_; }
    // Sets the clock (a time outside the calendar is taken to its nearest end) and tells
    // the time-set listeners.
    void setTicks(std::int64_t ticks);
    // Called whenever the clock is set rather than run on: a restored save, "one hour on".
    int AddTimeSetListener(std::function<void()> listener);
    void RemoveTimeSetListener(int id);
    engine::DateTime time() const { return engine::DateTime::FromTicks(ticks_); }

    // Hours since midnight, 0..24 with the fraction.
    float hour() const;
    // Sets the time of day; hours past 24 run into the next day and negative ones into the
    // previous, so hour() + 1 at 23:30 is 00:30 of the next date.
    void setHour(float hour);

    float dayNightBlend() const { return DayNightBlend(sun_.elevation); }
    bool isDay() const { return sun_.elevation > 0; }
    bool isNight() const { return !isDay(); }
    SunPosition sun() const { return sun_; }
    engine::Color fogColor() const { return lighting().fogColor; }
    // Everything the renderer and the scene light need, for the current clock and weather.
    SkyLighting lighting() const;

    // Recomputes the sun and moon for the current clock and lights the scene with them
    // straight away, without waiting for the next frame.
    void UpdateSunAndMoon();

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Update() override;

private:
    void placeSun();
    void applyLighting(const SkyLighting& light);

    std::int64_t ticks_ = 0;
    SunPosition sun_;
    std::vector<std::pair<int, std::function<void()>>> timeSetListeners_;
    int lastListenerId_ = 0;
};

}  // namespace sky
