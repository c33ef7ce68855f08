#include "packages/vehicle/steering_wheel.h"

#include "engine/input/key_bindings.h"

#include <cmath>

#include "engine/core/registry.h"
#include "engine/time/time.h"
#include "engine/ui/rect_transform.h"

namespace vehicle {

namespace {
constexpr float leastMaximumAngle = 30;  // a wheel that barely turns would steer on a twitch
}

void SteeringWheel::Fields(engine::FieldVisitor& v) {
    Component::Fields(v);
    v("baseMaximumAngle", baseMaximumAngle);
    v("maximumAngle", maximumAngle);
    v("returnSpeed", returnSpeed);
    v("keyLeft", keyLeft);
    v("keyRight", keyRight);
}

void SteeringWheel::Awake() {
    engine::RequireRectTransform(*this);
    ReadLayout();
}

void SteeringWheel::ReadLayout() {
    auto* rt = dynamic_cast<engine::RectTransform*>(transform());
    if (!rt) return;
    // Measured at rest: a turned wheel's bounding box is larger, not moved.
    engine::Quaternion turned = rt->localRotation();
    rt->setLocalRotation(engine::Quaternion::identity());
    engine::Rect r = rt->screenRect();
    rt->setLocalRotation(turned);
    pivot_ = engine::Vector2{r.x + r.width * 0.5f, r.y + r.height * 0.5f} * touchScale_;
}

void SteeringWheel::ApplySettings(float sensitivity, float resolutionDivisor) {
    float k = sensitivity > 0 ? 200.0f : 300.0f;
    maximumAngle = engine::Mathf::Max(baseMaximumAngle - k * sensitivity, leastMaximumAngle);
    touchScale_ = resolutionDivisor > 0 ? resolutionDivisor : 1.0f;
    angle = engine::Mathf::Clamp(angle, -maximumAngle, maximumAngle);
    showAngle();
    ReadLayout();
}

float SteeringWheel::bearing(engine::Vector2 screenPosition) const {
    engine::Vector2 d = screenPosition * touchScale_ - pivot_;
    return std::atan2(d.y, d.x) * engine::Mathf::Rad2Deg;
}

void SteeringWheel::OnPointerDown(engine::PointerEventData& e) {
    if (pressing) return;  // one hand on the wheel
    finger_ = e.pointerId;
    pressing = true;
    lastBearing_ = bearing(e.position);
}

void SteeringWheel::OnInitializePotentialDrag(engine::PointerEventData& e) { e.useDragThreshold = false; }

void SteeringWheel::OnDrag(engine::PointerEventData& e) {
    if (!pressing || e.pointerId != finger_) return;
    float now = bearing(e.position);
    // Screen angles grow anticlockwise; the wheel turns right clockwise.
    angle = engine::Mathf::Clamp(angle - engine::Mathf::DeltaAngle(lastBearing_, now), -maximumAngle, maximumAngle);
    lastBearing_ = now;
    showAngle();
}

void SteeringWheel::showAngle() {
    // The picture turns with the wheel: clockwise (right) is a negative roll on the screen.
    transform()->setLocalRotation(engine::Quaternion::Euler(0, 0, -angle));
}

void SteeringWheel::OnPointerUp(engine::PointerEventData& e) {
    if (e.pointerId == finger_) pressing = false;
}

void SteeringWheel::OnDisable() { pressing = false; }

void SteeringWheel::Update() {
    if (pressing) {
        showAngle();
        return;
    }
    // Keys turn the wheel at its return speed; let go, it springs back.
    float dt = engine::Time::unscaledDeltaTime();
    float wanted = 0;
    if (!keyLeft.empty() && engine::KeyBindingHeld(keyLeft)) wanted -= maximumAngle;
    if (!keyRight.empty() && engine::KeyBindingHeld(keyRight)) wanted += maximumAngle;
    angle = engine::Mathf::MoveTowards(angle, wanted, returnSpeed * dt);
    showAngle();
}

LH_REGISTER_COMPONENT(SteeringWheel, t) {}

}  // namespace vehicle
