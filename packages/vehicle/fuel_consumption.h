#pragma once
// The fuel a truck burns per frame, from its speed v (km/h), engine revolutions r and
// throttle g (0..1), with three values tuned per truck: the consumption speed S, the
// consumption at constant speed C and the seconds it takes to cover 100 km, T.
#include <algorithm>

namespace vehicle {

struct ConsumptionTuning {
    float speed = 130;           // S
    float constantSpeed = 4.3f;  // C
    float secondsPer100Km = 2769;  // T
};

inline float InstantConsumption(float v, float r, float g, const ConsumptionTuning& t) {
    float s = std::max(v, 50.0f) / t.speed;
    return s * s * (r * g * t.constantSpeed) / (t.secondsPer100Km * 1897.0f);
}

// The figure the dashboard takes off the tank: nothing while standing.
inline float CurrentConsumption(float v, float r, float g, const ConsumptionTuning& t) {
    return v > 1 ? InstantConsumption(v, r, g, t) / v : 0.0f;
}

}  // namespace vehicle
