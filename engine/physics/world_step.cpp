// One fixed step: pushes from scripts, equal substeps, then the transforms and velocities of
// the bodies are written back and contacts reported.
#include <algorithm>
#include <cmath>

#include "engine/physics/records.h"
#include "engine/physics/wheel_set.h"

namespace engine {

void PhysicsWorld::Impl::step(float dt) {
    sync();
    int substeps = std::clamp(static_cast<int>(std::ceil(dt / self->maxSubstep - 1e-4f)), 1, 64);
    float h = dt / static_cast<float>(substeps);
    for (int i = 0; i < substeps; ++i) {
        float along = static_cast<float>(i + 1) / static_cast<float>(substeps);
        for (BodyRecord* b : writeOrder) {
            btRigidBody* body = b->body.get();
            Rigidbody* rb = b->rb;
            if (b->gliding) {
                btTransform t;
                t.setOrigin(b->glideFrom.getOrigin().lerp(b->glideTo.getOrigin(), along));
                t.setRotation(b->glideFrom.getRotation().slerp(b->glideTo.getRotation(), along));
                body->setWorldTransform(t);
            } else if (b->dynamic() && (rb->force_ != Vector3{} || rb->torque_ != Vector3{})) {
                // Forces are cleared by every Bullet step, so they are given to each substep.
                body->applyCentralForce(toBullet(rb->force_));
                body->applyTorque(toBullet(rb->torque_));
                body->activate();
            }
            if (b->wheelSet)
                if (const btVector3* hold = b->wheelSet->holdingForce()) body->applyCentralForce(*hold);
            b->stepVelocity = body->getLinearVelocity();
            for (ColliderRecord* t : b->triggers) t->object->setWorldTransform(body->getWorldTransform() * t->local);
        }
        world.stepSimulation(h, 0);
        collectContacts();
    }
    for (auto& b : bodies) {
        b->gliding = false;
        b->rb->force_ = b->rb->torque_ = Vector3{};
    }
    writeBack();
    collectTriggers();
    dispatch();
}

void PhysicsWorld::Impl::writeBack() {
    for (BodyRecord* b : writeOrder) {
        Rigidbody* rb = b->rb;
        btRigidBody* body = b->body.get();
        Transform* t = rb->transform();
        bool moves = b->dynamic() ? body->isActive() : b->writeTransform;
        if (moves) {
            const btTransform& x = body->getWorldTransform();
            Quaternion q = fromBullet(x.getRotation());
            Vector3 com = q * Vector3::Scale(t->lossyScale(), rb->centerOfMass);
            t->SetPositionAndRotation(fromBullet(x.getOrigin()) - com, q);
            // Only a transform written here is known; one moved with a parent is followed
            // at the next sync.
            b->version = t->version();
            b->parent = t->parent();
        }
        b->writeTransform = false;
        bool asleep = b->dynamic() && !body->isActive();
        rb->velocity = asleep ? Vector3{} : fromBullet(body->getLinearVelocity());
        rb->angularVelocity = asleep ? Vector3{} : fromBullet(body->getAngularVelocity());
        b->velocity = rb->velocity;
        b->angularVelocity = rb->angularVelocity;
    }
}

}  // namespace engine
