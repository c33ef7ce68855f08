#pragma once
// Where the spawner puts a car: a free place on an open lane in the ring around the truck,
// ahead of it when the road there allows.
#include <optional>
#include <vector>

#include "engine/math/vector.h"

namespace traffic {

class TrafficCar;
class TrafficLane;

struct SpawnArea {
    engine::Vector3 center;   // the truck
    engine::Vector3 forward;  // where the truck is heading
    float nearest = 0;        // metres: no nearer than this, so cars do not pop up in view
    float farthest = 0;
};

struct SpawnSpot {
    TrafficLane* lane = nullptr;
    float distance = 0;
};

std::optional<SpawnSpot> FindSpawnSpot(const std::vector<TrafficLane*>& lanes, const SpawnArea& area,
                                       const TrafficCar& newcomer, const std::vector<TrafficCar*>& onRoad);

}  // namespace traffic
