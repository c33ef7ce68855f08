#include "packages/vehicle/chassis.h"

#include <cmath>

#include "engine/core/registry.h"
#include "engine/time/time.h"
#include "engine/physics/rigidbody.h"

namespace vehicle {

namespace {
// One step of a damped spring pulling angle toward target.
void spring(float& angle, float& rate, float target, float omega, float zeta, float dt) {
    rate += (omega * omega * (target - angle) - 2.0f * zeta * omega * rate) * dt;
    angle += rate * dt;
}
}  // namespace

void Chassis::Fields(engine::FieldVisitor& v) {
    Component::Fields(v);
    v("cab", cab);
    v("pitchPerAcceleration", pitchPerAcceleration);
    v("rollPerAcceleration", rollPerAcceleration);
    v("maxAngle", maxAngle);
    v("frequency", frequency);
    v("damping", damping);
}

void Chassis::Awake() {
    if (!cab) cab = transform()->Find("Head");
}

void Chassis::FixedUpdate() {
    engine::Rigidbody* rb = GetComponentInParent<engine::Rigidbody>();
    if (!rb || rb->isKinematic) return;
    float dt = engine::Time::deltaTime();
    engine::Vector3 v = rb->velocity;
    v.y = 0;  // the wheels' upward jolt is not the cab's business
    if (!hasVelocity_ || !(dt > 0)) {
        lastVelocity_ = v;
        hasVelocity_ = true;
        return;
    }
    engine::Vector3 a = rb->transform()->InverseTransformDirection((v - lastVelocity_) / dt);
    lastVelocity_ = v;
    float omega = 2.0f * engine::Mathf::PI * frequency;
    // Braking (negative forward acceleration) dips the nose; a right turn leans it left.
    spring(pitch_, pitchRate_, engine::Mathf::Clamp(-a.z * pitchPerAcceleration, -maxAngle, maxAngle), omega,
           damping, dt);
    spring(roll_, rollRate_, engine::Mathf::Clamp(a.x * rollPerAcceleration, -maxAngle, maxAngle), omega, damping,
           dt);
    pitch_ = engine::Mathf::Clamp(pitch_, -maxAngle, maxAngle);
    roll_ = engine::Mathf::Clamp(roll_, -maxAngle, maxAngle);
}

void Chassis::LateUpdate() {
    engine::Transform* c = cab.get();
    if (!c) return;
    // Someone else turned the cab (an engine shake, a rescue): that is its new rest.
    if (!placed_ || !(c->localRotation() == written_)) rest_ = c->localRotation();
    placed_ = true;
    c->setLocalRotation(engine::Quaternion::Euler(pitch_, 0, roll_) * rest_);
    written_ = c->localRotation();
}

LH_REGISTER_COMPONENT(Chassis, t) {}

}  // namespace vehicle
