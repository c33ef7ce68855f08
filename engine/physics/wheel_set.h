#pragma once
// The wheels of one body as a Bullet raycast vehicle, corrected for heavy vehicles: forces
// in newtons whatever the chassis mass, tyres that grip by their load, brakes as a force, rays that pass through trigger
// volumes, and a braked body that holds still instead of creeping. Internal to engine/physics.
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include "engine/physics/ray_cast.h"
#include "engine/physics/records.h"
#include "engine/physics/tyre_friction.h"

namespace engine {

// Casts the wheel rays, skipping trigger volumes, the body itself and ignored layers.
struct WheelRaycaster : btVehicleRaycaster {
    PhysicsWorld::Impl* impl = nullptr;
    BodyRecord* body = nullptr;
    std::vector<Collider*> hits;  // one per ray, in the order the wheels are cast
    RayRegion region;             // where this substep's rays go
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;
};

struct WheelSet : btActionInterface {
    WheelSet(PhysicsWorld::Impl& impl, BodyRecord& body);

    // Follows wheels that were moved on the body.
    void follow();
    void forget(WheelRecord* wheel);
    void updateAction(btCollisionWorld* world, btScalar h) override;
    void debugDraw(btIDebugDraw*) override {}
    // While held by its brakes, the force that keeps gravity from pulling the body along the
    // road; the world gives it to the body before each substep.
    const btVector3* holdingForce() const { return holding_ ? &holdForce_ : nullptr; }

private:
    void place(std::size_t i);
    void configure(btScalar h);
    void holdWhenBraked();
    void report(btScalar h);
    void gatherRayRegion();

    PhysicsWorld::Impl& impl_;
    BodyRecord& body_;
    WheelRaycaster raycaster_;
    TyredVehicle vehicle_;
    std::vector<WheelRecord*> wheels_;
    std::vector<Quaternion> localRotations_;  // of each wheel in the body's frame
    bool holding_ = false;
    btVector3 holdForce_{0, 0, 0};
};

}  // namespace engine
