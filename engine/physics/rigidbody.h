#pragma once
// A simulated body. Its colliders are those on its object and on children without a body
// of their own. A kinematic body follows its transform; a dynamic one moves the transform.
// Fields hold the body's state after the last physics step; writing velocity, mass and
// the other fields takes effect at the next step.
#include <optional>

#include "engine/core/component.h"

namespace engine {

struct BodyRecord;

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Bits of Rigidbody::constraints.
enum RigidbodyConstraints : int {
    FreezeNone = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

class Rigidbody : public Component {
public:
    ~Rigidbody() override;

    float mass = 1;
    float drag = 0;            // 1/s, slows linear motion
    float angularDrag = 0.05f; // 1/s, slows turning
    bool useGravity = true;
    bool isKinematic = false;
    Vector3 velocity;          // m/s, world space
    Vector3 angularVelocity;   // rad/s, world space
    Vector3 centerOfMass;      // in the object's local space
    int constraints = FreezeNone;

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode = ForceMode::Force);
    // Kinematic bodies glide to the target during the next step; dynamic ones are placed there.
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 worldCenterOfMass() const;

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    BodyRecord* record_ = nullptr;
    // Pushes waiting for the next step.
    Vector3 force_, torque_, impulse_, angularImpulse_, velocityChange_, angularVelocityChange_;
    std::optional<Vector3> movePosition_;
    std::optional<Quaternion> moveRotation_;
    enum class SleepRequest { None, Sleep, Wake } sleepRequest_ = SleepRequest::None;
};

}  // namespace engine
