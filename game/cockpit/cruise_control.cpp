#include "game/cockpit/cruise_control.h"

#include "engine/math/mathf.h"

namespace game {

namespace {
// Throttle per km/h of error: 2 km/h too slow is full throttle more.
constexpr float pull = 0.5f;
// Share of the frame's correction that a check adds to the holding throttle.
constexpr float learn = 0.5f;
}  // namespace

float CruiseThrottle(float holding, float setSpeed, float speed) {
    return engine::Mathf::Clamp01(holding + pull * (setSpeed - speed));
}

float CruiseHolding(float holding, float setSpeed, float speed) {
    return engine::Mathf::Clamp01(holding + learn * pull * (setSpeed - speed));
}

}  // namespace game
