#pragma once
// What the driver's hands touch: the on-screen pedals and steering wheel that the cockpit
// reads every frame ("UI/Controls"), the D/R selector, and any button on the screen by its
// scene path, pressed as a click would (only when it is shown and enabled).
#include <string>

#include "engine/core/object.h"
#include "game/autopilot/steering.h"
#include "game/cockpit/dashboard_buttons.h"
#include "game/cockpit/rcc_mobile_buttons.h"

namespace vehicle {
class CarController;
}

namespace game {
class RCC_MobileButtons;
class DashboardButtons;
}

namespace game::autopilot {

class CockpitHands {
public:
    // Finds the controls again (after a truck swap or a scene load); false without them.
    bool bind();
    vehicle::CarController* truck() const;

    // One frame of driving: steering -1..1 on the wheel, and the pedals.
    void drive(float steer, Pedals pedals);
    // Feet on the brake, hands off the wheel.
    void stand();
    // The D/R selector towards reverse or drive; true once the truck is in that direction.
    bool selectReverse(bool reverse);

    // A click on the button at path; false when it is not on the screen or not enabled.
    static bool press(const std::string& path);
    static bool shown(const std::string& path);

private:
    engine::Handle<RCC_MobileButtons> controls_;
    engine::Handle<DashboardButtons> dashboard_;
};

}  // namespace game::autopilot
