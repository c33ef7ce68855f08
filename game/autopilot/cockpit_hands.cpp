#include "game/autopilot/cockpit_hands.h"

#include "engine/ui/button.h"
#include "game/cockpit/dashboard_buttons.h"
#include "game/cockpit/player_truck.h"
#include "game/cockpit/rcc_mobile_buttons.h"
#include "game/cockpit/scene_paths.h"
#include "packages/vehicle/car_controller.h"

namespace game::autopilot {

bool CockpitHands::bind() {
    controls_ = SceneComponent<RCC_MobileButtons>("UI/Controls");
    dashboard_ = SceneComponent<DashboardButtons>("UI/DashBoard");
    if (!controls_ || !controls_->steeringWheel || !controls_->gasButton || !controls_->brakeButton) return false;
    // The wheel scheme of the Controls page: the one that steers by degrees.
    if (static_cast<int>(controls_->controllerType) != 2) controls_->ChangeController(2);
    return true;
}

// The truck the cockpit's controls are bound to; the cockpit rebinds them on a truck swap.
vehicle::CarController* CockpitHands::truck() const {
    if (controls_ && controls_->carController) return controls_->carController.get();
    return PlayerTruck();
}

void CockpitHands::drive(float steer, Pedals pedals) {
    if (!controls_) return;
    if (auto* wheel = controls_->steeringWheel.get()) {
        wheel->pressing = true;
        wheel->angle = std::clamp(steer, -1.0f, 1.0f) * wheel->maximumAngle;
    }
    if (controls_->gasButton) controls_->gasButton->pressing = pedals.gas;
    if (controls_->brakeButton) controls_->brakeButton->pressing = pedals.brake;
}

void CockpitHands::stand() { drive(0, Pedals{false, true}); }

bool CockpitHands::selectReverse(bool reverse) {
    vehicle::CarController* cc = truck();
    if (!cc || !dashboard_) return false;
    if ((cc->direction < 0) == reverse && !cc->changingGear) return true;
    if (cc->changingGear) return false;
    // The selector where the gearbox is automatic, the shift keys where it is manual.
    if (shown("UI/Controls/Gear")) {
        if (dashboard_->gearReverse != reverse) press("UI/Controls/Gear");
        else dashboard_->OnClick("Gear"), dashboard_->OnClick("Gear");  // back in step with the gearbox
    } else {
        press(reverse ? "UI/Controls/ManualGear/Down" : "UI/Controls/ManualGear/Up");
    }
    return false;
}

bool CockpitHands::shown(const std::string& path) {
    engine::GameObject* g = SceneObject(path);
    return g && g->activeInHierarchy();
}

bool CockpitHands::press(const std::string& path) {
    engine::GameObject* g = SceneObject(path);
    auto* button = g ? g->GetComponent<engine::Button>() : nullptr;
    if (!button || !g->activeInHierarchy() || !button->interactable) return false;
    button->Press();
    return true;
}

}  // namespace game::autopilot
