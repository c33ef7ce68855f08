#pragma once
// Bullet's raycast vehicle with the sideways grip of real tyres. Bullet holds each wheel
// against sliding sideways with a share of the chassis's own mass, whatever the wheel
// carries: a tractor's rear axle under a trailer's nose grips no harder than when running
// solo, so a heavy rig turns itself aside at speed. Here a rolling tyre pulls in proportion
// to its load and its slip angle (its cornering stiffness), as a tyre does; slowly rolling,
// where the slip angle means little, Bullet's hold takes over, whichever is the gentler.
// Forward forces, brakes and the friction limit are Bullet's. Internal to engine/physics.
#include <vector>

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

namespace engine {

class TyredVehicle : public btRaycastVehicle {
public:
    using btRaycastVehicle::btRaycastVehicle;

    // Per wheel: sideways force per newton of load per radian of slip.
    std::vector<float> cornering;

    void updateFriction(btScalar h) override;

private:
    std::vector<btVector3> axle_, forward_;
    std::vector<btScalar> forwardImpulse_, sideImpulse_;
};

}  // namespace engine
