#pragma once
// Moves the traffic along its lanes, one step for every car at once. Each car follows the
// car ahead on its lane, or the last one to have entered the lane it goes on to, and brakes
// for the obstacles on its way (the player's truck and trailer), keeping a gap that grows
// with its speed and standing behind whatever stands. Cars are never moved into what is
// ahead of them. A car that reaches a dead end, or whose lane is switched off, goes back
// to the pool. Where a lane crosses a square the player's truck works on, a car waits at
// the square's edge while the truck is on the square, and goes on once it has left.
#include <vector>

#include "engine/math/vector.h"

namespace traffic {

class TrafficCar;
class TrafficLane;

// Something on the road that traffic must not drive into, seen as a box on the ground.
struct RoadObstacle {
    engine::Vector3 position;  // middle of the box
    engine::Vector3 forward;
    engine::Vector3 velocity;  // m/s
    float length = 0;
    float width = 0;
    // Traffic waits at a square's edge for it while it is on the square (see
    // TrafficLane::giveWayBefore): the player's rig, not a trailer left standing.
    bool givenWay = true;
};

class TrafficFlow {
public:
    void Step(const std::vector<TrafficCar*>& cars, const std::vector<RoadObstacle>& obstacles, float dt);

private:
    struct Entry {
        const TrafficLane* lane;
        float distance;
        TrafficCar* car;
        float gap;
        float closingSpeed;
    };
    void followLeader(Entry& e) const;
    // The entry that entered a lane last (nearest its start), or null.
    const Entry* lastIn(const TrafficLane* lane) const;

    std::vector<Entry> entries_;  // sorted by lane, then by distance
};

}  // namespace traffic
