#include "packages/vehicle/steering_wheel.h"

#include <cmath>

#include "engine/core/registry.h"
#include "engine/time/time.h"

namespace vehicle {

namespace {
constexpr float leastMaximumAngle = 30;  // a wheel that barely turns would steer on a twitch
}

void SteeringWheel::Fields(engine::FieldVisitor& v) {
    TouchControl::Fields(v);
    v("baseMaximumAngle", baseMaximumAngle);
    v("maximumAngle", maximumAngle);
    v("returnSpeed", returnSpeed);
}

void SteeringWheel::Awake() { ReadLayout(); }

void SteeringWheel::ReadLayout() { pivot_ = {rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f}; }

void SteeringWheel::ApplySettings(float sensitivity, float resolutionDivisor) {
    float k = sensitivity > 0 ? 200.0f : 300.0f;
    maximumAngle = engine::Mathf::Max(baseMaximumAngle - k * sensitivity, leastMaximumAngle);
    touchScale_ = resolutionDivisor > 0 ? resolutionDivisor : 1.0f;
    angle = engine::Mathf::Clamp(angle, -maximumAngle, maximumAngle);
}

float SteeringWheel::bearing(engine::Vector2 position) const {
    engine::Vector2 d = position - pivot_;
    return std::atan2(d.y, d.x) * engine::Mathf::Rad2Deg;
}

void SteeringWheel::PointerDown(const Pointer& p) {
    if (finger_ >= 0) return;  // one hand on the wheel
    finger_ = p.id;
    pressing = true;
    lastBearing_ = bearing(p.position);
}

void SteeringWheel::PointerDrag(const Pointer& p) {
    if (p.id != finger_) return;
    float now = bearing(p.position);
    // Screen angles grow anticlockwise; the wheel turns right clockwise.
    angle = engine::Mathf::Clamp(angle - engine::Mathf::DeltaAngle(lastBearing_, now), -maximumAngle, maximumAngle);
    lastBearing_ = now;
}

void SteeringWheel::PointerUp(const Pointer& p) {
    if (p.id != finger_) return;
    finger_ = -1;
    pressing = false;
}

void SteeringWheel::Update() {
    if (!pressing)
        angle = engine::Mathf::MoveTowards(angle, 0, returnSpeed * engine::Time::unscaledDeltaTime());
}

LH_REGISTER_COMPONENT(SteeringWheel, t) {}

}  // namespace vehicle
