/*
 * LateUpdate turns mouse or touch input into a drag and a zoom, Orbit applies them to yaw, pitch
 * and distance within their limits, and Place computes the pose afresh from those values. This
 * happens every frame even without input, so the camera also follows a target that moves.
 */
#include "game/garage/stage_camera.h"

#include <algorithm>

#include "engine/core/registry.h"
#include "engine/input/input.h"
#include "engine/math/quaternion.h"
#include "engine/render/renderer.h"

namespace game {

void StageCamera::Fields(engine::FieldVisitor& v) {
    Component::Fields(v);
    v("target", target);
    v("targetOffset", targetOffset);
    v("distance", distance);
    v("minDistance", minDistance);
    v("maxDistance", maxDistance);
    v("yaw", yaw);
    v("pitch", pitch);
    v("minPitch", minPitch);
    v("maxPitch", maxPitch);
    v("degreesPerPixel", degreesPerPixel);
    v("zoomPerStep", zoomPerStep);
}

// Dragging 100 pixels right adds 30 degrees of yaw, which has no limit. Dragging 100 up would take
// pitch from 14 to -16, so it stops at -5. Positive steps move closer: two take the distance from
// 15 to 13.
void StageCamera::Orbit(engine::Vector2 drag, float zoomSteps) {
    yaw += drag.x * degreesPerPixel;
    pitch = std::clamp(pitch - drag.y * degreesPerPixel, minPitch, maxPitch);
    distance = std::clamp(distance - zoomSteps * zoomPerStep, minDistance, maxDistance);
    Place();
}

void StageCamera::Place() {
    if (!target) return;
    engine::Quaternion turn = engine::Quaternion::Euler({pitch, yaw, 0});
    // The middle of what the target shows, so a truck turns about its cab and body and not
    // about its origin at the rear axle.
    engine::Vector3 focus = target->position();
    bool any = false;
    engine::Bounds box;
    for (const char* part : {"Chassis/Body", "Chassis/Head"}) {
        engine::Transform* t = target->Find(part);
        auto* r = t ? t->gameObject()->GetComponent<engine::Renderer>() : nullptr;
        if (!r) continue;
        const engine::Bounds b = r->bounds();
        // The first renderer found sets the box, so the default box has no part in the result.
        if (!any) box = b;
        box.Encapsulate(b.min());
        box.Encapsulate(b.max());
        any = true;
    }
    // Height comes from the target's origin and targetOffset, so tall parts do not raise the view.
    if (any) focus = {box.center.x, target->position().y, box.center.z};
    focus = focus + targetOffset;
    // Stepping back from the focus along the view direction keeps the focus in the centre of the
    // picture.
    transform()->setPosition(focus - turn * engine::Vector3(0, 0, 1) * distance);
    transform()->setRotation(turn);
}

void StageCamera::LateUpdate() {
    engine::Vector2 drag{};
    float zoom = engine::Input::mouseScrollDelta().y;
    if (engine::Input::touchCount() == 2) {
        const auto& t = engine::Input::touches();
        const float span = (t[0].position - t[1].position).magnitude();
        // The first frame of a pinch has no earlier span and just records one. After that,
        // spreading the fingers from 200 to 280 pixels gives 80 / 40 = 2 steps.
        if (lastPinch_ > 0) zoom += (span - lastPinch_) / 40;
        lastPinch_ = span;
        // Ends any drag, so the finger left after a pinch starts afresh and the view does not
        // jump.
        dragging_ = false;
    } else {
        lastPinch_ = 0;
        const engine::Vector3 pointer = engine::Input::mousePosition();
        if (engine::Input::GetMouseButton(0)) {
            // The frame of the press has no previous point to measure from, so it just stores the
            // pointer.
            if (dragging_) drag = {pointer.x - lastPointer_.x, pointer.y - lastPointer_.y};
            dragging_ = true;
            lastPointer_ = pointer;
        } else {
            dragging_ = false;
        }
    }
    Orbit(drag, zoom);
}

LH_REGISTER_COMPONENT(StageCamera, t) {}

}  // namespace game
