#pragma once
// A joint between this object's Rigidbody and a connected one (none: no joint). Each of the
// three axes of this object (x right, y up, z forward) is locked, limited or free, for
// sliding and for turning. The rest pose is the two bodies' relative rotation at the
// moment they are connected; a coupling placed by script is aligned that way first.
#include "engine/core/component.h"

namespace engine {

class Rigidbody;
struct JointRecord;

enum class JointMotion { Locked, Limited, Free };

class ConfigurableJoint : public Component {
public:
    ~ConfigurableJoint() override;

    Vector3 anchor;           // in this object's local space
    Vector3 connectedAnchor;  // in the connected body's local space
    JointMotion xMotion = JointMotion::Free, yMotion = JointMotion::Free, zMotion = JointMotion::Free;
    JointMotion angularXMotion = JointMotion::Free;  // pitch
    JointMotion angularYMotion = JointMotion::Free;  // yaw
    JointMotion angularZMotion = JointMotion::Free;  // roll
    float linearLimit = 0;  // metres either way, for limited sliding axes
    float lowAngularXLimit = 0, highAngularXLimit = 0;  // degrees
    float angularYLimit = 0, angularZLimit = 0;          // degrees either way
    bool enableCollision = false;  // may the two bodies collide with each other

    Rigidbody* connectedBody() const { return connectedBody_.get(); }
    // Couples to another body (or uncouples with null) from the next step on.
    void setConnectedBody(Rigidbody* body);
    // Where the two anchors are now; apart only while the joint is pulling them together.
    Vector3 worldAnchor() const;
    Vector3 worldConnectedAnchor() const;

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    Handle<Rigidbody> connectedBody_;
    Quaternion restRotation_;       // connected body's frame → this body's frame at coupling
    bool restCaptured_ = false;
    JointRecord* record_ = nullptr;
    void captureRest();
};

}  // namespace engine
