/*
 * Holds a joint's settings, connected body and rest rotation, and adds the joint to PhysicsWorld
 * or detaches it as the component is enabled, disabled or destroyed. Connecting a body records the
 * current relative rotation as the rest pose, so align the two objects before calling
 * setConnectedBody.
 */
#include "engine/physics/configurable_joint.h"

#include "engine/core/registry.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {

ConfigurableJoint::~ConfigurableJoint() { PhysicsWorld::detach(this); }

void ConfigurableJoint::Fields(FieldVisitor& v) {
    Component::Fields(v);
    // The visitor receives the handle itself, so a body assigned through it bypasses
    // setConnectedBody and its rest capture.
    v("connectedBody", connectedBody_);
    v("anchor", anchor);
    v("connectedAnchor", connectedAnchor);
    v("xMotion", xMotion);
    v("yMotion", yMotion);
    v("zMotion", zMotion);
    v("angularXMotion", angularXMotion);
    v("angularYMotion", angularYMotion);
    v("angularZMotion", angularZMotion);
    v("linearLimit", linearLimit);
    v("lowAngularXLimit", lowAngularXLimit);
    v("highAngularXLimit", highAngularXLimit);
    v("angularYLimit", angularYLimit);
    v("angularZLimit", angularZLimit);
    v("enableCollision", enableCollision);
}

void ConfigurableJoint::OnEnable() { PhysicsWorld::get().add(this); }
void ConfigurableJoint::OnDisable() { PhysicsWorld::detach(this); }

void ConfigurableJoint::setConnectedBody(Rigidbody* body) {
    connectedBody_ = body;
    // Cleared first so that uncoupling with null leaves no rest pose from the previous body.
    restCaptured_ = false;
    if (body) captureRest();
}

void ConfigurableJoint::captureRest() {
    Rigidbody* other = connectedBody_.get();
    if (!other) return;
    // This object's rotation as seen from the other body: yaws of 50 and 30 degrees give a rest
    // yaw of 20.
    restRotation_ = (Quaternion::Inverse(other->transform()->rotation()) * transform()->rotation()).normalized();
    restCaptured_ = true;
}

Vector3 ConfigurableJoint::worldAnchor() const { return transform()->TransformPoint(anchor); }

Vector3 ConfigurableJoint::worldConnectedAnchor() const {
    Rigidbody* other = connectedBody_.get();
    // With no connected body both anchors coincide, so the gap between them reads as zero.
    return other ? other->transform()->TransformPoint(connectedAnchor) : worldAnchor();
}

LH_REGISTER_COMPONENT(ConfigurableJoint, t) {}

}  // namespace engine
