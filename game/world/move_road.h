#pragma once
// The menu's endless road under the truck preview: road pieces, mountains and trees scroll
// backwards and jump forward again when they have passed, and now and then a traffic car
// overtakes. The traffic copies are still models with turning wheels.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "engine/routines/routine.h"

namespace game {

class MoveRoad : public engine::Component {
public:
    float roadSpeed = 1;
    float mountainSpeed = 1;
    float treeSpeed = 1;
    std::vector<engine::Handle<engine::Transform>> roads, mountains, trees, traffic;
    std::vector<engine::Handle<engine::Transform>> trafficSpawned;
    engine::Handle<engine::Transform> selectedTraffic;
    bool isTrafficRunning = false;
    float w = 0.005f;  // seconds between steps

    void Start() override;
    engine::Routine Steps();
    // One step of dt seconds (what the routine does after each pause).
    void Step(float dt);

    void Fields(engine::FieldVisitor& v) override;

    static constexpr float kRoadEnd = -166, kRoadStart = 83;
    static constexpr float kMountainEnd = -1800, kMountainStart = 600;
    static constexpr float kTreeEnd = -380, kTreeStart = 380;
    static constexpr float kTrafficEnd = 20, kTrafficSpeed = 15;

private:
    void SpawnTrafficCopies();
};

}  // namespace game
