#include "packages/vehicle/camera_modes.h"

#include "engine/time/time.h"
#include "packages/vehicle/camera_rig.h"
#include "packages/vehicle/car_controller.h"
#include "packages/vehicle/chassis.h"
#include "packages/vehicle/trailer.h"

namespace vehicle {

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

void CabCamera::Initialize(CameraRig* rig) {
    rig_ = rig;
    cabOf_ = nullptr;
}

void CabCamera::UpdateCamera(Transform* camera, Transform* target, Vector3, float) {
    if (!rig_) return;
    if (cabOf_ != target) {
        // The eyes sit in the cab, so they ride its sway and suit its height.
        Chassis* chassis = target->GetComponentInChildren<Chassis>(true);
        cab_ = chassis ? chassis->cab.get() : nullptr;
        cabOf_ = target;
    }
    const Transform* seat = cab_ ? cab_.get() : target;
    camera->SetPositionAndRotation(seat->TransformPoint(rig_->cabOffset),
                                   seat->rotation() * Quaternion::Euler(rig_->cabPitch, 0, 0));
}

void ChaseCamera::Initialize(CameraRig*) { placed_ = false; }

void ChaseCamera::Reset() { placed_ = false; }

void ChaseCamera::UpdateCamera(Transform* camera, Transform* target, Vector3 offset, float z) {
    // A hitched trailer's camera distance puts the camera behind its tail, not inside it.
    if (CarController* truck = target->GetComponent<CarController>())
        if (Trailer* trailer = truck->towedTrailer()) z += static_cast<float>(trailer->cameraDistance);
    float heading = target->eulerAngles().y;
    // The camera swings round behind the truck rather than snapping with every turn.
    yaw_ = placed_ ? engine::Mathf::LerpAngle(yaw_, heading, 3.0f * engine::Time::deltaTime()) : heading;
    placed_ = true;
    Vector3 aim = target->position() + offset;
    camera->setPosition(aim + Quaternion::Euler(15, yaw_, 0) * Vector3{0, 0, -z});
    camera->LookAt(aim);
}

void LookAtCamera::Initialize(CameraRig* rig) {
    rig_ = rig;
    placed_ = false;
}

void LookAtCamera::Reset() { placed_ = false; }

void LookAtCamera::UpdateCamera(Transform* camera, Transform* target, Vector3, float) {
    if (!rig_) return;
    float heading = target->eulerAngles().y;
    yaw_ = placed_ ? engine::Mathf::LerpAngle(yaw_, heading, 2.0f * engine::Time::deltaTime()) : heading;
    placed_ = true;
    // High over the back of the cab (and a hitched trailer's nose), looking down the road.
    Quaternion behind = Quaternion::Euler(0, yaw_, 0);
    camera->setPosition(target->position() + behind * rig_->lookAtOffset);
    camera->LookAt(target->position() + behind * Vector3{0, 0, rig_->lookAhead});
}

}  // namespace vehicle
