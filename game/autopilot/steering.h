#pragma once
// The driver's hands and feet as numbers: where to point the wheels to reach a point ahead
// (pure pursuit from the rear axle, forwards or backwards), how fast the bends ahead and
// the end of the line allow, how fast a gap to the car in front allows, and which pedal
// to hold for a wanted speed. Speeds in km/h, distances in metres.
#include <vector>

#include "engine/math/vector.h"
#include "game/autopilot/path.h"

namespace game::autopilot {

// Steering input -1 (full left) .. 1 (full right) that puts the rear axle on the arc through
// the target; the same rule holds backing up, since the rear axle never slides sideways.
float PursuitSteer(engine::Vector3 rearAxle, engine::Vector3 forward, engine::Vector3 target, float wheelbase,
                   float lockDegrees);

struct SpeedRules {
    float cruise = 80;        // open road
    float lateral = 1.4f;     // m/s² a loaded rig takes through a bend without leaning hard
    float braking = 1.2f;     // m/s² planned deceleration
    float horizon = 160;      // metres of the line looked at
};
// The speed to drive at a distance along the path: the slowest the bends ahead allow with
// room to brake for them, and stopping at the end of the line.
float SpeedForBends(const Path& path, float at, const SpeedRules& rules);

// The speed that keeps a safe gap (bumper to bumper) to a car ahead going leaderSpeed.
float FollowSpeed(float gap, float leaderSpeed, float braking = 1.5f);
inline constexpr float StandingGap = 7;

struct Pedals {
    bool gas = false;
    bool brake = false;
};
// The pedal to hold for a wanted speed: gas below it, brake well above it or to stand.
Pedals PedalsFor(float speed, float wanted);

// A car on the road as the driver sees it.
struct RoadCar {
    engine::Vector3 position, forward;
    float speed = 0;  // km/h
    float frontReach = 2, rearReach = 2;
};
struct Leader {
    float gap = 1e9f;   // bumper to bumper, metres
    float speed = 0;    // its speed along the path, km/h
};
struct TrafficAhead {
    Leader leader;       // the nearest car going our way in our lane, or one crossing it
    float passBy = 0;    // metres to the right of the line that keep clear of a car coming at us
    float passAt = 1e9f; // how far ahead that car is
    bool waitingFor = false;    // the leader is a car coming at us that we wait for
    engine::Vector3 oncoming;   // where it stands
    engine::Vector3 leaderAt;   // where the leader is
};
// What the traffic ahead asks of the driver between at and at + look along the path: whom to
// follow (no farther beside the line than half a lane), whom to wait for (a car crossing it),
// and how far to keep right of a car coming the other way on the line (in a plaza the line
// crosses the roads' lanes where they meet).
// bias: how far right of the line the driver is steering now.
TrafficAhead ReadTraffic(const Path& path, float at, float ownFront, const std::vector<RoadCar>& cars, float bias = 0,
                         float look = 120, float halfLane = 2.4f);
// The gap to the nearest car straight ahead of the bumper on the truck's own heading, within
// reach metres: the last look before the pedal, whatever the plan says.
float BumperGap(engine::Vector3 bumper, engine::Vector3 forward, float halfWidth, const std::vector<RoadCar>& cars,
                float reach = 14);

}  // namespace game::autopilot
