/*
 * Moves an object along a spline by keeping a fraction of its length and turning that into a world
 * pose. Update advances the fraction; the setters and Start change the state and then call
 * place(), which does nothing without a spline.
 */
#include "packages/spline/spline_controller.h"

#include <cmath>

#include "engine/core/gameobject.h"
#include "engine/core/registry.h"
#include "engine/time/time.h"

namespace spline {

using engine::Vector3;

void SplineController::setSpline(Spline* s) {
    spline_ = s;
    position_ = initialPosition_;
    place();
}

void SplineController::setInitialPosition(float fraction) {
    // NaN and infinity become 0, because clamping does not reliably remove NaN.
    initialPosition_ = std::isfinite(fraction) ? engine::Mathf::Clamp01(fraction) : 0;
    position_ = initialPosition_;
    place();
}

void SplineController::setDirection(MoveDirection d) {
    direction_ = d;
    place();
}

void SplineController::Start() {
    position_ = initialPosition_;
    place();
}

void SplineController::Update() {
    Spline* s = spline_.get();
    if (!s || speed <= 0) return;
    const float length = s->length();
    if (length <= 0) return;
    // Dividing by the length turns distance into a fraction: speed 5 for 0.02 s on a length of 50
    // gives 0.002.
    const float step = speed * engine::Time::deltaTime() / length;
    position_ = engine::Mathf::Clamp01(position_ + (direction_ == MoveDirection::Forward ? step : -step));
    place();
}

void SplineController::place() {
    const Spline* s = spline_.get();
    if (!s) return;
    const engine::Transform* frame = s->transform();
    Vector3 along = frame->TransformVector(s->TangentAt(position_));
    // Tangents point towards the end, so travelling backward needs the opposite heading.
    if (direction_ == MoveDirection::Backward) along = -along;
    transform()->SetPositionAndRotation(frame->TransformPoint(s->PointAt(position_)),
                                        engine::Quaternion::LookRotation(along, Vector3::up()));
}

void SplineController::Fields(engine::FieldVisitor& v) {
    Component::Fields(v);
    v("spline", spline_);
    v("initialPosition", initialPosition_);
    v("direction", direction_);
    v("speed", speed);
}

LH_REGISTER_COMPONENT(SplineController, t) {}

}  // namespace spline
