#pragma once
// Anti-roll bars: the two wheels of each axle are pulled toward the same suspension travel,
// so the body leans less in a bend without a harder ride over bumps. Bullet's wheels carry
// the body on springs alone, and springs soft enough for the ride let a loaded trailer lean
// past 10° in a lane change. Called each fixed step with the wheels of one body; the bar of
// an axle is share times the stiffer of its two springs.
#include <vector>

#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"

namespace vehicle {

void ApplyAntiRoll(engine::Rigidbody& body, const std::vector<engine::WheelCollider*>& wheels, float share);

}  // namespace vehicle
