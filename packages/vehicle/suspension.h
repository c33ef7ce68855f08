#pragma once
// Springs for the load a set of wheels carries. Bullet's suspension knows only the
// chassis mass; a tractor also carries the trailer's nose, and its front axle more than
// each rear one. Springs are set so the wheels hold supportedMass with their loads centred
// at centreZ along the vehicle, so the body sits level: the wheels split into a front and a
// rear group at the widest gap between axles, the groups share the load by the lever rule
// and the wheels of a group (a tandem) share theirs evenly. The ride is 1.6 Hz, damped
// to 0.35.
#include <vector>

#include "engine/physics/wheel_collider.h"

namespace vehicle {

// z: each wheel's position along the vehicle, in the same frame as centreZ.
void TuneSuspension(const std::vector<engine::WheelCollider*>& wheels, const std::vector<float>& z,
                    float supportedMass, float centreZ);

}  // namespace vehicle
