/*
 * Builds roads and vehicle templates in code, so traffic tests need no stored content. A lane is
 * an object whose child objects are its waypoints, and a straight road is a set of such lanes
 * joined through their next lists. Templates are put in the runtime's template scene, from which
 * tests instantiate them or hand them to the spawner.
 */
#include "tests/packages/traffic/road_fixture.h"

#include "engine/core/runtime.h"

namespace traffic_fixture {

using engine::GameObject;
using engine::Vector3;
using traffic::TrafficLane;

TrafficLane* MakeLane(const std::string& name, const std::vector<Vector3>& waypoints, traffic::LaneDirection direction) {
    GameObject* go = GameObject::Create(name);
    for (const Vector3& p : waypoints) {
        GameObject* w = GameObject::Create("Waypoint");
        w->transform()->SetParent(go->transform(), false);
        w->transform()->setPosition(p);
    }
    auto* lane = go->AddComponent<TrafficLane>();
    lane->direction = direction;
    return lane;
}

StraightRoad MakeStraightRoad(int pieces, float pieceLength) {
    StraightRoad road;
    for (int i = 0; i < pieces; ++i) {
        const float z = pieceLength * static_cast<float>(i);
        // The end of one piece is the start of the next: with 100 m pieces, piece 1 has waypoints
        // at z 100, 150 and 200.
        auto points = [&](float x) {
            return std::vector<Vector3>{{x, 0, z}, {x, 0, z + pieceLength * 0.5f}, {x, 0, z + pieceLength}};
        };
        road.northbound.push_back(MakeLane("North" + std::to_string(i), points(1.75f)));
        road.southbound.push_back(MakeLane("South" + std::to_string(i), points(-1.75f), traffic::LaneDirection::Backward));
    }
    // Linking waits until all lanes exist, because northbound piece i points forward to i + 1. The
    // last northbound lane and southbound lane 0 get no successor, so traffic ends there.
    for (int i = 0; i < pieces; ++i) {
        if (i + 1 < pieces) road.northbound[i]->next.push_back(road.northbound[i + 1]);
        if (i > 0) road.southbound[i]->next.push_back(road.southbound[i - 1]);
    }
    return road;
}

traffic::TrafficCar* MakeTemplate(const std::string& name, bool isTruck, bool hasTrailer) {
    engine::Scene* store = engine::Runtime::current()->templates();
    GameObject* go = GameObject::Create(name, store);
    GameObject::Create("Chassis", store)->transform()->SetParent(go->transform(), false);
    auto* car = go->AddComponent<traffic::TrafficCar>();
    car->isTruck = isTruck;
    car->hasTrailer = hasTrailer;
    // Other vehicles keep the component's default length and top speed.
    if (isTruck) {
        car->length = hasTrailer ? 6.0f : 9.0f;
        car->maxSpeed = 80;
    }
    if (hasTrailer) {
        GameObject* trailer = GameObject::Create("Trailer", store);
        trailer->transform()->SetParent(go->transform(), false);
        GameObject::Create("Chassis", store)->transform()->SetParent(trailer->transform(), false);
        car->trailer = trailer;
    }
    return car;
}

}  // namespace traffic_fixture
