/*
 * Computes a driver's acceleration from a free-road term and a gap term that brakes harder as the
 * gap shrinks below the wanted one.
 */
#include "packages/traffic/car_following.h"

#include "packages/traffic/traffic_car.h"

namespace traffic {

namespace {
constexpr float kEmergencyBraking = 9;  // m/s², about what tyres give on a dry road
}

float FollowingAcceleration(const TrafficCar& car, float gap, float closingSpeed) {
    using engine::Mathf::Max;
    const float v = car.speed();
    const float v0 = car.cruiseSpeed();
    const float a = Max(0.1f, car.acceleration);
    const float b = Max(0.1f, car.braking);

    // A cruising speed near zero would divide by zero; ratio 2 gives a * -15, which the next line
    // limits to -b.
    float ratio = v0 > 0.1f ? v / v0 : 2;
    float freeRoad = Max(-b, a * (1 - ratio * ratio * ratio * ratio));
    if (gap >= kClearRoad) return freeRoad;

    // At 20 m/s, closing at 5, with minGap 3, timeGap 1.2, a 2 and b 3, this is 3 + 24 + 20.4 =
    // 47.4 m. Max keeps minGap when the leader pulls away.
    const float wanted = car.minGap + Max(0.0f, v * car.timeGap + v * closingSpeed / (2 * engine::Mathf::Sqrt(a * b)));
    const float ahead = Max(gap, 0.1f);
    return Max(-kEmergencyBraking, freeRoad - a * (wanted / ahead) * (wanted / ahead));
}

}  // namespace traffic
