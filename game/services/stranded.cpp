/*
 * Hides the breakdown offer for the service just done, then works out the dashboard's blocked flag
 * from the offers still active.
 */
#include "game/services/stranded.h"

#include "game/cockpit/dashboard_buttons.h"
#include "game/cockpit/rcc_dashboard_inputs.h"
#include "game/cockpit/scene_paths.h"

namespace game {

namespace {
bool shown(const char* path) {
    // activeSelf ignores hidden parents, so an offer under a closed panel still counts; a missing
    // one does not.
    engine::GameObject* g = SceneObject(path);
    return g && g->activeSelf();
}
}  // namespace

void ServicedTruck(Service service) {
    const char* offer = service == Service::Fuel ? "UI/DashBoard/Fuel/FuelRunOut" : "UI/DashBoard/TruckDamage/Wreck";
    if (engine::GameObject* button = SceneObject(offer)) button->SetActive(false);
    if (service == Service::Fuel)
        if (auto* gauges = SceneComponent<RCC_DashboardInputs>("UI/DashBoard")) gauges->Refuelled();
    if (auto* dashboard = SceneComponent<DashboardButtons>("UI/DashBoard"))
        dashboard->isWreckOrFuelOut = shown("UI/DashBoard/Fuel/FuelRunOut") || shown("UI/DashBoard/TruckDamage/Wreck");
}

}  // namespace game
