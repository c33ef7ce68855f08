#pragma once
// The rigid-body simulation of a runtime (Bullet inside). Bodies, colliders, joints and
// wheels register themselves while they are active in a live scene; each fixed step the
// world takes what scripts changed, steps, moves the transforms of dynamic bodies and then
// reports triggers and collisions.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/physics/collision.h"

namespace engine {

class Collider;
class ConfigurableJoint;
class Rigidbody;
class WheelCollider;

class PhysicsWorld : public Subsystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    // The current runtime's world, made on first use.
    static PhysicsWorld& get();

    // The longest internal step: a fixed step is cut into equal parts no longer than this,
    // so handling stays the same at every fixed step size.
    float maxSubstep = 0.01f;

    void fixedStep(float dt) override;
    // Brings the simulation up to date with the scene (new parts, moved transforms, changed
    // fields). Runs before each step and each query.
    void sync();

    Vector3 gravity() const;
    void setGravity(Vector3 g);
    // The layer collision matrix changed: pairs are filtered again at the next sync.
    void refilter();
    // Trigger pairs overlapping after the last step (a figure for benchmarks and tests).
    std::size_t touchingTriggerPairs() const;

    bool raycast(Vector3 origin, Vector3 direction, RaycastHit* hit, float maxDistance, std::uint32_t layerMask);
    std::vector<Collider*> overlapSphere(Vector3 center, float radius, std::uint32_t layerMask);

    // Registration by the components (OnEnable/OnDisable and their destructors).
    void add(Collider* c);
    void add(Rigidbody* rb);
    void add(ConfigurableJoint* j);
    void add(WheelCollider* w);
    // tellOthers: trigger volumes it was inside get their exit (not while tearing down).
    static void detach(Collider* c, bool tellOthers);
    static void detach(Rigidbody* rb);
    static void detach(ConfigurableJoint* j);
    static void detach(WheelCollider* w);
    static void applySleepRequest(Rigidbody* rb);
    static bool isSleeping(const Rigidbody* rb);

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
