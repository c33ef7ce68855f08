#pragma once
// Keeps road traffic around the player's truck. The spawner rides on the truck (its parent
// is the truck; the driving scene moves it there at start and after a truck swap) and keeps
// at most maxCars traffic vehicles on the open lanes within spawnRadius, putting new ones
// ahead of the truck and no nearer than minSpawnDistance so they do not appear in view.
// Cars farther away than despawnDistance have been left behind: they go back to the pool
// and are placed again ahead. The pool is made once from the templates, taken in turn, and
// lives under the scene object "TrafficCarsContainer"; a car that something else switches
// off (the rescue clearing the road) is simply placed again. All cars move in one step a
// frame and stand still while the game clock is stopped.
#include <vector>

#include "engine/core/component.h"
#include "packages/traffic/traffic_car.h"
#include "packages/traffic/traffic_flow.h"

namespace traffic {

class TrafficSpawner : public engine::Component {
public:
    std::vector<engine::Handle<engine::GameObject>> carTemplates;  // each with a TrafficCar
    int maxCars = 20;
    float spawnRadius = 250;       // metres
    float minSpawnDistance = 80;   // metres
    float despawnDistance = 350;   // metres
    // The player's rig as traffic sees it, to stop behind it: the truck this spawner rides
    // on, and the trailer tagged "Trailer" (its origin in the middle of its body).
    float truckLength = 7.5f;
    float truckWidth = 2.6f;
    float trailerLength = 13.6f;
    float trailerWidth = 2.6f;

    // "TrafficCarsContainer", found in the scene or made by the spawner.
    engine::GameObject* container() const { return container_.get(); }
    // Every pooled car, on the road or not.
    const std::vector<engine::Handle<TrafficCar>>& cars() const { return pool_; }
    int carsOnRoad() const;

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void Update() override;

private:
    engine::Transform* truck() const;
    void fillPool();
    void recycle(engine::Vector3 truckPosition);
    void placeCars(engine::Vector3 truckPosition);
    void addPlayerRig(engine::Vector3 truckPosition, float dt);

    engine::Handle<engine::GameObject> container_;
    std::vector<engine::Handle<TrafficCar>> pool_;
    std::vector<engine::Handle<TrafficCar>> usableTemplates_;
    std::size_t nextTemplate_ = 0;
    engine::Handle<engine::GameObject> playerTrailer_;
    float sinceTrailerSearch_ = 0;
    // Speed of the player's truck and trailer from their last positions.
    struct Movement {
        engine::Vector3 last;
        bool seen = false;
        engine::Vector3 velocity(engine::Vector3 now, float dt);
    };
    Movement truckMovement_, trailerMovement_;

    TrafficFlow flow_;
    std::vector<TrafficCar*> onRoad_;
    std::vector<RoadObstacle> obstacles_;
};

}  // namespace traffic
