#pragma once
// How cruise control keeps the set speed. The cruise throttle the cockpit keeps
// (RCC_MobileButtons.ccInput) is the throttle that holds the truck at the set speed; each
// frame the truck gets it plus a share of the speed error, so a truck running fast eases off
// at once and a slow one pulls; the periodic check moves the holding throttle toward what
// the road, the load and the gear really need.
namespace game {

// The throttle to give the truck this frame, 0..1.
float CruiseThrottle(float holding, float setSpeed, float speed);
// The holding throttle after a check, 0..1.
float CruiseHolding(float holding, float setSpeed, float speed);

}  // namespace game
