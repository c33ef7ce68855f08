/*
 * Works out and applies the road's sideways and forward impulses on each grounded wheel for one
 * substep. A first pass finds both impulses from the velocity at the contact and notes how far
 * they exceed the friction limit; sliding wheels are then scaled back, and a last pass applies the
 * results. Applying them at the end matters, because an impulse changes the chassis velocity at
 * once and later wheels would be computed from a different motion than earlier ones. The per-wheel
 * arrays carry values between the passes and are refilled on each call.
 */
#include "engine/physics/tyre_friction.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Bullet's hold takes out this share of a wheel's sideways slide each substep.
constexpr btScalar holdShare = 0.2f;
// Below this rolling speed (m/s) the slip angle is taken as if rolling at it.
constexpr btScalar slowRoll = 1.0f;
// Forward pull counts half in the friction limit, as in Bullet.
constexpr btScalar forwardShare = 0.5f;

// Gives the speed change at the point along dir per unit of impulse between the two bodies, so
// dividing a speed by it yields the impulse that cancels that speed.
btScalar denominator(btRigidBody& a, btRigidBody& b, const btVector3& at, const btVector3& dir) {
    return a.computeImpulseDenominator(at, dir) + b.computeImpulseDenominator(at, dir);
}
}  // namespace

void TyredVehicle::updateFriction(btScalar h) {
    const int n = getNumWheels();
    if (n == 0) return;
    btRigidBody* chassis = getRigidBody();
    axle_.assign(n, btVector3(0, 0, 0));
    forward_.assign(n, btVector3(0, 0, 0));
    forwardImpulse_.assign(n, 0);
    sideImpulse_.assign(n, 0);
    // Counted ahead of the main loop, since each wheel's rolling stop is divided by the number of
    // wheels sharing the work.
    int grounded = 0;
    for (int i = 0; i < n; ++i)
        if (getWheelInfo(i).m_raycastInfo.m_groundObject) ++grounded;

    bool sliding = false;
    for (int i = 0; i < n; ++i) {
        btWheelInfo& w = getWheelInfo(i);
        w.m_skidInfo = 1;
        auto* ground = static_cast<btRigidBody*>(w.m_raycastInfo.m_groundObject);
        if (!ground) continue;
        const btVector3& normal = w.m_raycastInfo.m_contactNormalWS;
        const btVector3& at = w.m_raycastInfo.m_contactPointWS;
        btVector3 axle = -getWheelTransformWS(i).getBasis().getColumn(getRightAxis());
        // Taking out the part along the normal lays the axle in the road plane, so the forward
        // direction found from it lies there too.
        axle -= normal * axle.dot(normal);
        axle.normalize();
        btVector3 forward = normal.cross(axle).normalize();
        axle_[i] = axle;
        forward_[i] = forward;

        btVector3 v = chassis->getVelocityInLocalPoint(at - chassis->getCenterOfMassPosition()) -
                      ground->getVelocityInLocalPoint(at - ground->getCenterOfMassPosition());
        btScalar across = axle.dot(v), along = forward.dot(v);
        btScalar load = std::max(w.m_wheelsSuspensionForce, btScalar(0));
        btScalar side = -holdShare * across / denominator(*chassis, *ground, at, axle);
        btScalar stiffness = i < static_cast<int>(cornering.size()) ? cornering[i] : 0;
        if (stiffness > 0) {
            // The slip angle is taken as sideways over rolling speed. With stiffness 8, load 10000
            // N, 0.5 m/s across and 20 m/s along, the slip is 0.025 and the force 2000 N, or an
            // impulse of about 33 for h = 1/60.
            btScalar tyre = -stiffness * load * across / std::max(std::fabs(along), slowRoll) * h;
            if (std::fabs(tyre) < std::fabs(side)) side = tyre;
        }
        sideImpulse_[i] = side;

        if (w.m_engineForce != 0) {
            forwardImpulse_[i] = w.m_engineForce * h;
        } else {
            // Rolling friction and brakes: stop the wheel's roll, no harder than the brake allows.
            btScalar stop = -along / denominator(*chassis, *ground, at, forward) / static_cast<btScalar>(grounded);
            // The brake value is an impulse and must not be negative, as std::clamp needs its
            // lower bound no higher than its upper one.
            forwardImpulse_[i] = std::clamp(stop, -w.m_brake, w.m_brake);
        }

        // With a load of 10000 N, h = 1/60 and friction 1, the limit is about 167. A forward
        // impulse of 200 counts as 100; with 200 sideways the total is about 224, giving a skid
        // factor near 0.75.
        btScalar most = load * h * w.m_frictionSlip;
        btScalar x = forwardImpulse_[i] * forwardShare, y = side;
        btScalar wanted = x * x + y * y;
        if (wanted > most * most) {
            sliding = true;
            w.m_skidInfo = most / std::sqrt(wanted);
        }
    }
    if (sliding)
        for (int i = 0; i < n; ++i)
            if (sideImpulse_[i] != 0 && getWheelInfo(i).m_skidInfo < 1) {
                forwardImpulse_[i] *= getWheelInfo(i).m_skidInfo;
                sideImpulse_[i] *= getWheelInfo(i).m_skidInfo;
            }

    btVector3 up = chassis->getCenterOfMassTransform().getBasis().getColumn(getUpAxis());
    for (int i = 0; i < n; ++i) {
        const btWheelInfo& w = getWheelInfo(i);
        auto* ground = static_cast<btRigidBody*>(w.m_raycastInfo.m_groundObject);
        if (!ground) continue;
        const btVector3& at = w.m_raycastInfo.m_contactPointWS;
        btVector3 arm = at - chassis->getCenterOfMassPosition();
        if (forwardImpulse_[i] != 0) chassis->applyImpulse(forward_[i] * forwardImpulse_[i], arm);
        if (sideImpulse_[i] != 0) {
            btVector3 push = axle_[i] * sideImpulse_[i];
            // Roll influence: the sideways push acts this share of the way down from the
            // centre of mass to the road.
            btVector3 raised = arm - up * (up.dot(arm) * (1 - w.m_rollInfluence));
            // With the contact 1 m below the centre of mass and an influence of 0.3, the push acts
            // 0.3 m below it, which shortens the lever that rolls the body.
            chassis->applyImpulse(push, raised);
            ground->applyImpulse(-push, at - ground->getCenterOfMassPosition());
        }
    }
}

}  // namespace engine
