#include "packages/vehicle/anti_roll.h"

#include <algorithm>
#include <cmath>

namespace vehicle {

namespace {
constexpr float sameAxle = 0.2f;  // m along the body within which two wheels share an axle

// How far the spring is pressed in, m.
float compression(const engine::WheelCollider& w) {
    engine::Vector3 centre;
    engine::Quaternion turn;
    w.GetWorldPose(centre, turn);
    return std::max(0.0f, w.suspensionDistance - engine::Vector3::Distance(w.transform()->position(), centre));
}
}  // namespace

void ApplyAntiRoll(engine::Rigidbody& body, const std::vector<engine::WheelCollider*>& wheels, float share) {
    if (!(share > 0) || body.isKinematic) return;
    const engine::Transform* frame = body.transform();
    engine::Vector3 up = frame->up();
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        engine::Vector3 a = frame->InverseTransformPoint(wheels[i]->transform()->position());
        if (a.x >= 0) continue;  // each axle once, from its left wheel
        for (std::size_t j = 0; j < wheels.size(); ++j) {
            engine::Vector3 b = frame->InverseTransformPoint(wheels[j]->transform()->position());
            if (b.x <= 0 || std::fabs(a.z - b.z) > sameAxle) continue;
            engine::WheelHit l, r;
            if (!wheels[i]->GetGroundHit(l) || !wheels[j]->GetGroundHit(r)) break;
            // A bar moves load from the lighter wheel to the other, never more than it has:
            // with a wheel off the road it holds nothing up.
            float bar = share * std::max(wheels[i]->spring, wheels[j]->spring);
            float most = std::max(0.0f, std::min(l.force, r.force));
            float force = std::clamp(bar * (compression(*wheels[i]) - compression(*wheels[j])), -most, most);
            // The pressed side is held up, the other pulled down.
            body.AddForceAtPosition(up * force, wheels[i]->transform()->position());
            body.AddForceAtPosition(up * -force, wheels[j]->transform()->position());
            break;
        }
    }
}

}  // namespace vehicle
