// Cost of a frame of road traffic: the spawner on a truck driving round a ring road with
// three carriageways, 50 cars and trucks on the road, recycled as the truck drives on.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "engine/app/debug.h"
#include "engine/core/runtime.h"
#include "packages/traffic/traffic_spawner.h"

using namespace engine;
using traffic::LaneDirection;
using traffic::TrafficCar;
using traffic::TrafficLane;
using traffic::TrafficSpawner;

namespace {
constexpr float kRingRadius = 600;
// With 10 steps to a piece the ring has 360 steps, so neighbouring waypoints lie one degree apart,
// about 10.5 m at a radius of 600 m.
constexpr int kPieces = 36;
constexpr int kWaypointsPerPiece = 10;

Vector3 onRing(float radius, float angle) { return {radius * std::cos(angle), 0, radius * std::sin(angle)}; }

// A carriageway round the ring: one lane each way on every piece, linked piece to piece.
void buildCarriageway(float radius) {
    std::vector<TrafficLane*> out, back;
    for (int k = 0; k < kPieces; ++k) {
        for (int side = 0; side < 2; ++side) {
            GameObject* go = GameObject::Create("Lane" + std::to_string(k));
            // The lane centres lie 1.75 m to either side of the given radius, so 3.5 m from each
            // other.
            const float r = side == 0 ? radius + 1.75f : radius - 1.75f;
            // The bound is inclusive: a piece gets 11 waypoints, and its last lies where the next
            // piece has its first, so linked lanes meet without a gap.
            for (int w = 0; w <= kWaypointsPerPiece; ++w) {
                const float angle = 2 * Mathf::PI * (static_cast<float>(k) + static_cast<float>(w) / kWaypointsPerPiece) / kPieces;
                GameObject* p = GameObject::Create("Waypoint");
                p->transform()->SetParent(go->transform(), false);
                p->transform()->setPosition(onRing(r, angle));
            }
            auto* lane = go->AddComponent<TrafficLane>();
            lane->direction = side == 0 ? LaneDirection::Forward : LaneDirection::Backward;
            (side == 0 ? out : back).push_back(lane);
        }
    }
    // Linking waits until every lane exists. The remainder closes the ring: forward piece 35 leads
    // to 0, and backward piece 0 to (0 + 35) % 36 = 35. Adding kPieces first keeps that index from
    // going negative.
    for (int k = 0; k < kPieces; ++k) {
        out[k]->next.push_back(out[(k + 1) % kPieces]);
        back[k]->next.push_back(back[(k + kPieces - 1) % kPieces]);
    }
}

GameObject* carTemplate(const std::string& name, bool hasTrailer) {
    GameObject* go = GameObject::Create(name, Runtime::current()->templates());
    auto* car = go->AddComponent<TrafficCar>();
    car->isTruck = hasTrailer;
    car->hasTrailer = hasTrailer;
    if (hasTrailer) {
        GameObject* trailer = GameObject::Create("Trailer", Runtime::current()->templates());
        trailer->transform()->SetParent(go->transform(), false);
        car->trailer = trailer;
        car->length = 6;
    }
    return go;
}

void FrameWith50TrafficVehicles(benchmark::State& state) {
    Debug::setPrinting(false);
    Runtime rt;
    for (float radius : {kRingRadius - 40, kRingRadius, kRingRadius + 40}) buildCarriageway(radius);
    GameObject* truck = GameObject::Create("Renault");
    GameObject* spawnerObject = GameObject::Create("TrafficSpawner");
    spawnerObject->transform()->SetParent(truck->transform(), false);
    auto* spawner = spawnerObject->AddComponent<TrafficSpawner>();
    spawner->carTemplates = {carTemplate("Sedan", false), carTemplate("Semi", true)};
    spawner->maxCars = 50;

    // The truck drives round beside the middle carriageway at 25 m/s.
    const float truckRadius = kRingRadius + 10;
    float angle = 0;
    auto driveOn = [&] {
        // The angle step is distance over radius: 25/60 = 0.417 m a frame, over 610 m, gives about
        // 0.00068 rad.
        angle += 25.0f / 60.0f / truckRadius;
        // The heading is the tangent in the direction of growing angle; at angle 0 the truck looks
        // along +z. It moves before the step, so the frame runs with its new place.
        truck->transform()->SetPositionAndRotation(onRing(truckRadius, angle),
                                                   Quaternion::LookRotation({-std::sin(angle), 0, std::cos(angle)}));
        rt.Step(1.0f / 60.0f);
    };
    // Fills the road outside the timed loop. The cap of 600 frames, 10 s of game time, ends the
    // wait if 50 vehicles are not reached.
    for (int i = 0; i < 600 && spawner->carsOnRoad() < 50; ++i) driveOn();
    for (auto _ : state) driveOn();
    state.counters["carsOnRoad"] = spawner->carsOnRoad();
}
BENCHMARK(FrameWith50TrafficVehicles)->Unit(benchmark::kMicrosecond);
}  // namespace
