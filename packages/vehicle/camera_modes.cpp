#include "packages/vehicle/camera_modes.h"

#include "engine/time/time.h"
#include "packages/vehicle/camera_rig.h"

namespace vehicle {

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

void CabCamera::Initialize(CameraRig* rig) { rig_ = rig; }

void CabCamera::UpdateCamera(Transform* camera, Transform* target, Vector3, float) {
    if (!rig_) return;
    camera->SetPositionAndRotation(target->TransformPoint(rig_->cabOffset),
                                   target->rotation() * Quaternion::Euler(rig_->cabPitch, 0, 0));
}

void ChaseCamera::Initialize(CameraRig*) { placed_ = false; }

void ChaseCamera::Reset() { placed_ = false; }

void ChaseCamera::UpdateCamera(Transform* camera, Transform* target, Vector3 offset, float z) {
    float heading = target->eulerAngles().y;
    // The camera swings round behind the truck rather than snapping with every turn.
    yaw_ = placed_ ? engine::Mathf::LerpAngle(yaw_, heading, 3.0f * engine::Time::deltaTime()) : heading;
    placed_ = true;
    Vector3 aim = target->position() + offset;
    camera->setPosition(aim + Quaternion::Euler(12, yaw_, 0) * Vector3{0, 0, -z});
    camera->LookAt(aim);
}

void RoadsideCamera::Reset() { placed_ = false; }

void RoadsideCamera::UpdateCamera(Transform* camera, Transform* target, Vector3 offset, float) {
    Vector3 truck = target->position();
    // A new spot up the road, once the truck has gone too far from the last one.
    if (!placed_ || Vector3::Distance(spot_, truck) > 70) {
        spot_ = truck + target->forward() * 35 + target->right() * 7 + Vector3{0, 2.5f, 0};
        placed_ = true;
    }
    camera->setPosition(spot_);
    camera->LookAt(truck + offset);
}

}  // namespace vehicle
