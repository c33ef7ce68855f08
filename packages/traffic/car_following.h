#pragma once
// How hard a traffic driver accelerates or brakes: towards its cruising speed on a clear
// road, and behind something (gap metres ahead, closing at closingSpeed m/s) so that it
// keeps its standing gap plus its time gap at speed. Smooth in ordinary traffic, hard only
// when the gap is already too short. This is the intelligent driver model.
namespace traffic {

class TrafficCar;

// A gap at least this long means nothing is ahead.
inline constexpr float kClearRoad = 1e9f;

float FollowingAcceleration(const TrafficCar& car, float gap, float closingSpeed);

}  // namespace traffic
