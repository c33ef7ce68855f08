/*
 * Enters the wheel into the physics world while it is enabled and hands out the state that the
 * simulation last wrote into it. Nothing is computed here: WheelSet::report() fills in contact,
 * speed and pose each substep.
 */
#include "engine/physics/wheel_collider.h"

#include "engine/core/registry.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {

WheelCollider::~WheelCollider() { PhysicsWorld::detach(this); }

void WheelCollider::Fields(FieldVisitor& v) {
    Component::Fields(v);
    v("radius", radius);
    v("suspensionDistance", suspensionDistance);
    v("spring", spring);
    v("damper", damper);
    v("friction", friction);
    v("rollInfluence", rollInfluence);
    v("corneringStiffness", corneringStiffness);
    v("rollingResistance", rollingResistance);
}

void WheelCollider::OnEnable() { PhysicsWorld::get().add(this); }

void WheelCollider::OnDisable() {
    PhysicsWorld::detach(this);
    // Contact and speed are reset so that a disabled wheel doesn't report old ones. The suspension
    // length stays, so GetWorldPose still returns the last simulated pose.
    grounded_ = false;
    rpm_ = 0;
}

bool WheelCollider::isGrounded() const { return grounded_; }
float WheelCollider::rpm() const { return rpm_; }

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    // In the air the caller's hit is left as it was.
    if (!grounded_) return false;
    hit = hit_;
    return true;
}

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
    if (suspensionLength_ < 0) {
        // Not simulated yet: hanging fully extended.
        position = transform()->position() - transform()->up() * suspensionDistance;
        rotation = transform()->rotation();
        return;
    }
    position = position_;
    rotation = rotation_;
}

Rigidbody* WheelCollider::attachedRigidbody() const { return GetComponentInParent<Rigidbody>(); }

LH_REGISTER_COMPONENT(WheelCollider, t) {}

}  // namespace engine
