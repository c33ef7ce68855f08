/*
 * Keeps a pool of traffic cars filled, places them around the truck and hands them to the flow
 * step together with the player's rig. A frame tops up the pool, sends back distant or surplus
 * cars, gathers those on the road, places a few more and then moves them all against fresh
 * obstacles. The order matters: placing and moving share the onRoad_ list, which is rebuilt after
 * recycling and holds plain pointers into the pool.
 */
#include "packages/traffic/traffic_spawner.h"

#include "engine/app/debug.h"
#include "engine/core/registry.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/time/time.h"
#include "packages/traffic/spawn_spot.h"

namespace traffic {

using engine::GameObject;
using engine::Vector3;

namespace {
constexpr const char* kContainerName = "TrafficCarsContainer";
constexpr float kTrailerSearchSeconds = 2;  // a job's trailer appears now and then; the scene is big
constexpr int kPlacementsPerFrame = 2;      // spreads the work of filling the road over a few frames
constexpr float kFastestVehicle = 70;       // m/s; a jump of the rig (rescue, respawn) is no speed
}  // namespace

engine::Transform* TrafficSpawner::truck() const {
    return transform()->parent() ? transform()->parent() : transform();
}

int TrafficSpawner::carsOnRoad() const {
    int n = 0;
    for (const auto& car : pool_)
        if (car && car->onRoad()) ++n;
    return n;
}

void TrafficSpawner::Start() {
    for (const auto& t : carTemplates) {
        TrafficCar* car = t ? t->GetComponent<TrafficCar>() : nullptr;
        if (car) usableTemplates_.push_back(car);
        else
            engine::Debug::LogError("Traffic spawner '{}': template '{}' is not a traffic vehicle; it is left out",
                                    gameObject()->path(), t ? t->path() : std::string("(missing)"));
    }
    if (usableTemplates_.empty())
        engine::Debug::LogWarning("Traffic spawner '{}' has no traffic vehicle templates; the roads stay empty",
                                  gameObject()->path());
    playerTrailer_ = engine::Scene::FindWithTag("Trailer");
    fillPool();
}

// Tops the pool up to maxCars, which also replaces cars destroyed since the last frame. Lowering
// maxCars removes no living car here; recycle and placeCars leave the surplus unused by going by
// pool index.
void TrafficSpawner::fillPool() {
    if (!container_) {
        GameObject* found = engine::Scene::Find(kContainerName);
        container_ = found ? found : GameObject::Create(kContainerName, gameObject()->scene());
    }
    auto gone = [](const engine::Handle<TrafficCar>& car) { return !car; };
    std::erase_if(pool_, gone);
    std::erase_if(usableTemplates_, gone);
    // The empty test also keeps the remainder from dividing by zero. nextTemplate_ runs on between
    // calls: with 3 templates, the first 20 cars end on index 19 % 3 = 1 and a later replacement
    // takes index 2.
    while (!usableTemplates_.empty() && static_cast<int>(pool_.size()) < maxCars) {
        const TrafficCar* original = usableTemplates_[nextTemplate_++ % usableTemplates_.size()].get();
        TrafficCar* car = engine::Instantiate(original, container_->transform());
        car->gameObject()->SetActive(false);
        pool_.push_back(car);
    }
}

void TrafficSpawner::recycle(Vector3 truckPosition) {
    // Squared to compare without a root: 350 m becomes 122500, and a car at exactly that distance
    // stays.
    const float far = despawnDistance * despawnDistance;
    for (std::size_t i = 0; i < pool_.size(); ++i) {
        TrafficCar* car = pool_[i].get();
        if (!car || !car->gameObject()->activeSelf()) continue;
        const bool overBound = static_cast<int>(i) >= maxCars;
        if (overBound || (car->transform()->position() - truckPosition).sqrMagnitude() > far) car->ReturnToPool();
    }
}

void TrafficSpawner::placeCars(Vector3 truckPosition) {
    const SpawnArea area{truckPosition, truck()->forward(), minSpawnDistance, spawnRadius};
    int placed = 0;
    for (std::size_t i = 0; i < pool_.size() && static_cast<int>(i) < maxCars && placed < kPlacementsPerFrame; ++i) {
        TrafficCar* car = pool_[i].get();
        if (!car || car->gameObject()->activeSelf()) continue;
        const auto spot = FindSpawnSpot(TrafficLane::ActiveLanes(), area, *car, onRoad_);
        if (!spot) return;  // the road around is full or far away; try again next frame
        // The car gets its lane before it is switched on. Joining onRoad_ then hands it to the
        // next search in this loop and to this frame's step.
        car->Place(spot->lane, spot->distance);
        car->gameObject()->SetActive(true);
        onRoad_.push_back(car);
        ++placed;
    }
}

// Speed is the distance since the last call over dt, which must be above zero. At 0.02 s a move of
// 0.5 m gives 25 m/s, while a 5 m jump gives 250 and counts as standing still. The new position is
// stored either way, so the next call measures from there.
Vector3 TrafficSpawner::Movement::velocity(Vector3 now, float dt) {
    Vector3 v = seen ? (now - last) / dt : Vector3{};
    if (v.magnitude() > kFastestVehicle) v = Vector3{};
    last = now;
    seen = true;
    return v;
}

void TrafficSpawner::addPlayerRig(Vector3 truckPosition, float dt) {
    obstacles_.push_back({truckPosition, truck()->forward(), truckMovement_.velocity(truckPosition, dt), truckLength, truckWidth});
    if (playerTrailer_ && playerTrailer_->activeInHierarchy()) {
        const engine::Transform* t = playerTrailer_->transform();
        // A trailer waiting on its own does not hold traffic at a square's edge; one behind
        // the truck (hitched, or being backed under) does.
        const bool withTheTruck = Vector3::Distance(t->position(), truckPosition) < truckLength + trailerLength;
        obstacles_.push_back({t->position(), t->forward(), trailerMovement_.velocity(t->position(), dt), trailerLength,
                              trailerWidth, withTheTruck});
    } else {
        // Forgetting the old position keeps a trailer that comes back elsewhere from showing the
        // gap as speed.
        trailerMovement_.seen = false;
    }
}

void TrafficSpawner::Update() {
    const float dt = engine::Time::deltaTime();
    // Leaving here also keeps the speed division in Movement::velocity off zero.
    if (dt <= 0) return;
    sinceTrailerSearch_ += dt;
    // Searches only while the handle is empty; a trailer merely switched off is kept.
    if (!playerTrailer_ && sinceTrailerSearch_ >= kTrailerSearchSeconds) {
        playerTrailer_ = engine::Scene::FindWithTag("Trailer");
        sinceTrailerSearch_ = 0;
    }
    fillPool();

    const Vector3 truckPosition = truck()->position();
    recycle(truckPosition);
    onRoad_.clear();
    for (const auto& car : pool_)
        if (car && car->onRoad()) onRoad_.push_back(car.get());
    placeCars(truckPosition);

    obstacles_.clear();
    addPlayerRig(truckPosition, dt);
    flow_.Step(onRoad_, obstacles_, dt);
}

void TrafficSpawner::Fields(engine::FieldVisitor& v) {
    Component::Fields(v);
    v("carTemplates", carTemplates);
    v("maxCars", maxCars);
    v("spawnRadius", spawnRadius);
    v("minSpawnDistance", minSpawnDistance);
    v("despawnDistance", despawnDistance);
    v("truckLength", truckLength);
    v("truckWidth", truckWidth);
    v("trailerLength", trailerLength);
    v("trailerWidth", trailerWidth);
}

LH_REGISTER_COMPONENT(TrafficSpawner, t) {}

}  // namespace traffic
