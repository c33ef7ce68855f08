#pragma once
// The ranges in which stored values can be used by the game (see Usable in prefs_property.h).
#include <cstdint>

#include "engine/math/quaternion.h"

namespace game::usable {

// Somewhere the truck can be: finite, on or above the ground and within reach of the map.
bool Place(const engine::Vector3& p);
// A rotation as the game writes one: finite and of unit length.
bool Rotation(const engine::Quaternion& q);
// A fill from empty to full: fuel, truck and cargo condition, volume.
bool Fraction(const float& v);
// Any finite number: money and the totals.
bool Finite(const float& v);
// The render-resolution divisor, 1 to 2.
bool ResolutionDivisor(const float& v);
// A calendar time in ticks from 0001-01-01 to 9999-12-31 (0: not set yet).
bool CalendarTicks(const std::int64_t& t);

// Far below anything on the map: the truck fell through the ground.
inline constexpr float LowestPlace = -100;
inline constexpr float HighestPlace = 10'000;
inline constexpr float FarthestPlace = 100'000;

}  // namespace game::usable
