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
constexpr float kLaneSearchSeconds = 1;  // map regions switch on and off; lanes are looked up again this often
constexpr int kPlacementsPerFrame = 2;   // spreads the work of filling the road over a few frames
constexpr float kFastestTruck = 70;      // m/s; a jump of the truck (rescue, respawn) is no speed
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
    findLanes();
    fillPool();
}

void TrafficSpawner::findLanes() {
    lanes_.clear();
    for (TrafficLane* lane : engine::Scene::FindObjectsOfType<TrafficLane>()) lanes_.push_back(lane);
    playerTrailer_ = engine::Scene::FindWithTag("Trailer");
    sinceLaneSearch_ = 0;
}

void TrafficSpawner::fillPool() {
    if (!container_) {
        GameObject* found = engine::Scene::Find(kContainerName);
        container_ = found ? found : GameObject::Create(kContainerName, gameObject()->scene());
    }
    std::erase_if(pool_, [](const engine::Handle<TrafficCar>& car) { return !car; });
    while (!usableTemplates_.empty() && static_cast<int>(pool_.size()) < maxCars) {
        const TrafficCar* original = usableTemplates_[nextTemplate_++ % usableTemplates_.size()].get();
        if (!original) continue;
        TrafficCar* car = engine::Instantiate(original, container_->transform());
        car->gameObject()->SetActive(false);
        pool_.push_back(car);
    }
}

void TrafficSpawner::recycle(Vector3 truckPosition) {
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
        const auto spot = FindSpawnSpot(lanes_, area, *car, onRoad_);
        if (!spot) return;  // the road around is full or far away; try again next frame
        car->Place(spot->lane, spot->distance);
        car->gameObject()->SetActive(true);
        onRoad_.push_back(car);
        ++placed;
    }
}

void TrafficSpawner::addPlayerRig(Vector3 truckPosition, float dt) {
    Vector3 velocity = seenTruck_ ? (truckPosition - lastTruckPosition_) / dt : Vector3{};
    if (velocity.magnitude() > kFastestTruck) velocity = Vector3{};
    lastTruckPosition_ = truckPosition;
    seenTruck_ = true;
    obstacles_.push_back({truckPosition, truck()->forward(), velocity, truckLength, truckWidth});
    if (playerTrailer_ && playerTrailer_->activeInHierarchy()) {
        engine::Transform* t = playerTrailer_->transform();
        obstacles_.push_back({t->position(), t->forward(), velocity, trailerLength, trailerWidth});
    }
}

void TrafficSpawner::Update() {
    const float dt = engine::Time::deltaTime();
    if (dt <= 0) return;
    sinceLaneSearch_ += dt;
    if (sinceLaneSearch_ >= kLaneSearchSeconds) findLanes();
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
