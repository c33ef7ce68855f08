/*
 * Collects what scripts ask of a body and holds it until the simulation takes it. Pushes add up in
 * separate sums by kind, and move targets and sleep requests wait beside them. Enabling registers
 * the body with the physics world; disabling or destroying it detaches it, and detaching twice
 * does no harm.
 */
#include "engine/physics/rigidbody.h"

#include "engine/core/registry.h"
#include "engine/time/time.h"
#include "engine/physics/physics_world.h"

namespace engine {

Rigidbody::~Rigidbody() { PhysicsWorld::detach(this); }

void Rigidbody::Fields(FieldVisitor& v) {
    Component::Fields(v);
    v("mass", mass);
    v("drag", drag);
    v("angularDrag", angularDrag);
    v("useGravity", useGravity);
    v("isKinematic", isKinematic);
    v("centerOfMass", centerOfMass);
    v("constraints", constraints);
}

void Rigidbody::OnEnable() { PhysicsWorld::get().add(this); }
void Rigidbody::OnDisable() { PhysicsWorld::detach(this); }

void Rigidbody::AddForce(Vector3 f, ForceMode mode) {
    switch (mode) {
    case ForceMode::Force: force_ += f; break;
    // Uses the mass at the time of the call; changing mass afterwards does not rescale the stored
    // force.
    case ForceMode::Acceleration: force_ += f * mass; break;
    case ForceMode::Impulse: impulse_ += f; break;
    case ForceMode::VelocityChange: velocityChange_ += f; break;
    }
}

void Rigidbody::AddTorque(Vector3 t, ForceMode mode) {
    switch (mode) {
    case ForceMode::Force: torque_ += t; break;
    // Turning this into a torque would need the inertia, so it becomes the speed gained in one
    // fixed step: 10 rad/s² over 0.02 s adds 0.2 rad/s.
    case ForceMode::Acceleration: angularVelocityChange_ += t * Time::fixedDeltaTime(); break;
    case ForceMode::Impulse: angularImpulse_ += t; break;
    case ForceMode::VelocityChange: angularVelocityChange_ += t; break;
    }
}

void Rigidbody::AddForceAtPosition(Vector3 f, Vector3 position, ForceMode mode) {
    // Lever arm from the centre of mass in world space; a push straight through the centre gives a
    // zero cross product and no turning.
    Vector3 arm = position - worldCenterOfMass();
    switch (mode) {
    case ForceMode::Force:
        force_ += f;
        torque_ += Vector3::Cross(arm, f);
        break;
    case ForceMode::Acceleration:
        force_ += f * mass;
        torque_ += Vector3::Cross(arm, f * mass);
        break;
    case ForceMode::Impulse:
        impulse_ += f;
        angularImpulse_ += Vector3::Cross(arm, f);
        break;
    case ForceMode::VelocityChange:
        velocityChange_ += f;
        // Mass times velocity change is an impulse, so the turning part is stored as an angular
        // impulse.
        angularImpulse_ += Vector3::Cross(arm, f * mass);
        break;
    }
}

// A second call before the step replaces the target, unlike pushes, which add up.
void Rigidbody::MovePosition(Vector3 p) { movePosition_ = p; }
void Rigidbody::MoveRotation(Quaternion q) { moveRotation_ = q.normalized(); }

void Rigidbody::Sleep() {
    velocity = {};
    angularVelocity = {};
    sleepRequest_ = SleepRequest::Sleep;
    PhysicsWorld::applySleepRequest(this);
}

void Rigidbody::WakeUp() {
    sleepRequest_ = SleepRequest::Wake;
    PhysicsWorld::applySleepRequest(this);
}

bool Rigidbody::IsSleeping() const { return PhysicsWorld::isSleeping(this); }

Vector3 Rigidbody::position() const { return transform()->position(); }
Quaternion Rigidbody::rotation() const { return transform()->rotation(); }
Vector3 Rigidbody::worldCenterOfMass() const { return transform()->TransformPoint(centerOfMass); }

LH_REGISTER_COMPONENT(Rigidbody, t) {}

}  // namespace engine
