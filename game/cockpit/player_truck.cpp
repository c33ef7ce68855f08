/*
 * Searches the scene afresh on each call, so the answer follows changes to the control and AI
 * flags.
 */
#include "game/cockpit/player_truck.h"

#include "engine/core/scene.h"

namespace game {

vehicle::CarController* PlayerTruck() {
    auto all = engine::Scene::FindObjectsOfType<vehicle::CarController>();
    for (vehicle::CarController* c : all)
        if (c->canControl && !c->AIController) return c;
    return all.empty() ? nullptr : all.front();
}

}  // namespace game
