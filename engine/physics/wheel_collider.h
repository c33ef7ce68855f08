#pragma once
// A wheel on a suspension, cast as a ray down from the object's origin and simulated on the
// Rigidbody it is attached to. Scripts set torques and the steer angle each step and read
// where the wheel is and whether it touches the ground.
#include "engine/core/component.h"

namespace engine {

class Collider;
class Rigidbody;
struct WheelRecord;

struct WheelHit {
    Vector3 point;
    Vector3 normal;
    float force = 0;  // suspension force, N
    Collider* collider = nullptr;
};

class WheelCollider : public Component {
public:
    ~WheelCollider() override;

    float radius = 0.5f;
    float suspensionDistance = 0.3f;  // travel from fully extended to fully compressed, m
    float spring = 35000;             // N/m
    float damper = 4500;              // N·s/m
    float friction = 1.0f;            // grip: peak road force over load
    float rollInfluence = 0.3f;       // 0 side forces act at the centre of mass, 1 at the road
    float corneringStiffness = 8.0f;  // sideways pull per newton of load per radian of slip
    float rollingResistance = 0.008f; // rolling drag over load

    float motorTorque = 0;  // N·m, positive drives forward
    float brakeTorque = 0;  // N·m
    float steerAngle = 0;   // degrees, positive turns right

    bool isGrounded() const;
    // Revolutions per minute, positive rolling forward.
    float rpm() const;
    bool GetGroundHit(WheelHit& hit) const;
    // The wheel's centre and its rotation, spin and steering included.
    void GetWorldPose(Vector3& position, Quaternion& rotation) const;
    Rigidbody* attachedRigidbody() const;

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend struct WheelSet;
    bool grounded_ = false;
    float rpm_ = 0;
    float spin_ = 0;               // degrees
    float suspensionLength_ = -1;  // <0: not simulated yet
    Vector3 position_;
    Quaternion rotation_;
    WheelHit hit_;
    WheelRecord* record_ = nullptr;
};

}  // namespace engine
