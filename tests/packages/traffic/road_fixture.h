#pragma once
// Small roads and vehicle templates for the traffic suites.
#include <string>
#include <vector>

#include "engine/core/gameobject.h"
#include "packages/traffic/traffic_car.h"
#include "packages/traffic/traffic_lane.h"

namespace traffic_fixture {

// A lane through the given waypoints (made as its children).
traffic::TrafficLane* MakeLane(const std::string& name, const std::vector<engine::Vector3>& waypoints,
                               traffic::LaneDirection direction = traffic::LaneDirection::Forward);

// A straight two-way road north along +z: pieces of pieceLength, a northbound lane at
// x = +1.75 and a southbound one at x = -1.75 on each, linked piece to piece. The
// southbound lane lists its waypoints north-going too and runs Backward.
struct StraightRoad {
    std::vector<traffic::TrafficLane*> northbound, southbound;
};
StraightRoad MakeStraightRoad(int pieces, float pieceLength);

// A traffic vehicle template with a "Chassis" and, for a trailer, a child "Trailer".
traffic::TrafficCar* MakeTemplate(const std::string& name, bool isTruck, bool hasTrailer);

}  // namespace traffic_fixture
