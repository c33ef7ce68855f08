#pragma once
// The keys that drive a truck in the editor: W or the up arrow for throttle, S or down for
// the brake, A/D or the side arrows to steer, space for the handbrake.
namespace vehicle {

enum class DriveKey { Throttle, Brake, Left, Right, Handbrake };

bool DriveKeyHeld(DriveKey key);

}  // namespace vehicle
