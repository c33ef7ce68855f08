// Bringing the Bullet side up to date with the scene each step: what scripts changed on
// colliders, bodies, joints and wheels, and transforms moved by hand.
#include <algorithm>
#include <cmath>

#include "engine/physics/records.h"
#include "engine/physics/wheel_set.h"

namespace engine {

namespace {

// A kinematic body moved farther than this in one step was put somewhere, not driven there.
constexpr float maxGlide = 10.0f;                      // metres
constexpr float maxGlideTurn = 45.0f * Mathf::Deg2Rad;  // radians

// Bullet damps by a fraction per second; drag is a rate.
float dampingFor(float drag) { return drag > 0 ? 1.0f - std::exp(-drag) : 0.0f; }

// The three axes use consecutive bits from firstBit up, and a set bit gives factor 0. If firstBit
// were 2, constraints of 4 would give (1, 0, 1), freezing y.
btVector3 freezeFactors(int constraints, int firstBit) {
    return btVector3((constraints & (firstBit << 0)) ? 0 : 1, (constraints & (firstBit << 1)) ? 0 : 1,
                     (constraints & (firstBit << 2)) ? 0 : 1);
}

}  // namespace

// Finds what changed on one collider since the last sync. A new trigger state or a new body is
// only queued for placeStructure; shape, pose and layer are updated here.
void PhysicsWorld::Impl::syncCollider(ColliderRecord& c) {
    Collider* col = c.collider;
    if (!c.placed) return;  // waiting in unplaced
    if (col->isTrigger != c.trigger) {
        unplaced.push_back(&c);
        return;
    }
    Transform* t = col->transform();
    // For a collider on a body only movement relative to that body matters, so the two versions
    // are subtracted.
    std::uint64_t version = c.body ? t->version() - c.body->rb->transform()->version() : t->version();
    bool moved = version != c.version || t->parent() != c.parent;
    if (moved) c.scale = t->lossyScale();
    if (ColliderShape s = col->shapeAt(c.scale); !(s == c.shape)) {
        c.shape = s;
        // The old leaf stays alive to the end of this block, until the object or compound using it
        // has been given the new one.
        auto old = std::move(c.leaf);
        c.leaf = makeLeaf(s);
        if (c.object) {
            c.object->setCollisionShape(c.leaf.get());
            refresh(c.object.get());
        } else {
            rebuildCompound(*c.body);
        }
    }
    if (moved) {
        if (bodyFor(col->gameObject()) != c.body) {
            unplaced.push_back(&c);  // moved under another body, or out from under one
            return;
        }
        c.version = version;
        c.parent = t->parent();
        if (c.body) {
            c.local = bodyFrame(*c.body).inverse() * colliderPose(c);
            // Moving one child avoids a full rebuild. A trigger on a body needs only its local
            // pose, which step applies in each substep.
            if (!c.object) c.body->shape->updateChildTransform(c.child, c.local, true);
        } else {
            c.object->setWorldTransform(colliderPose(c));
            world.updateSingleAabb(c.object.get());
        }
    }
    if (int layer = col->gameObject()->layer(); layer != c.layer) {
        c.layer = layer;
        // A part has no object of its own, so the proxy of its body is made again.
        refresh(c.object ? c.object.get() : c.body->body.get());
    }
}

// Brings one body up to date in a fixed order: centre of mass, mass, damping and constraints, then
// placement, then velocities and pushes. It ends by storing what it has seen for the next
// comparison.
void PhysicsWorld::Impl::syncBody(BodyRecord& b) {
    Rigidbody* rb = b.rb;
    btRigidBody* body = b.body.get();
    Transform* t = rb->transform();
    // This comes before the mass check because rebuildCompound marks the mass as stale, and
    // updateMass then runs on the next line.
    if (rb->centerOfMass != b.centerOfMass) {
        b.centerOfMass = rb->centerOfMass;
        body->setWorldTransform(bodyFrame(b));
        body->setInterpolationWorldTransform(body->getWorldTransform());
        rebuildCompound(b);
    }
    if (rb->mass != b.mass || rb->isKinematic != b.isKinematic || rb->useGravity != b.useGravity) updateMass(b);
    if (rb->drag != b.drag || rb->angularDrag != b.angularDrag) {
        b.drag = rb->drag;
        b.angularDrag = rb->angularDrag;
        // Drag 1 becomes about 0.632, so a body keeps about 0.368 of its speed after one second.
        body->setDamping(dampingFor(rb->drag), dampingFor(rb->angularDrag));
    }
    if (rb->constraints != b.constraints) {
        b.constraints = rb->constraints;
        body->setLinearFactor(freezeFactors(rb->constraints, FreezePositionX));
        body->setAngularFactor(freezeFactors(rb->constraints, FreezeRotationX));
    }
    if (int layer = rb->gameObject()->layer(); layer != b.layer) {
        b.layer = layer;
        refresh(body);
    }

    // Placement: a kinematic body glides to where it was moved, so what it meets feels its
    // speed; a long jump, or any move of a dynamic body, is a teleport.
    bool moved = t->version() != b.version || t->parent() != b.parent;
    bool asked = rb->movePosition_ || rb->moveRotation_;
    if (moved || asked) {
        btTransform target = bodyFrame(b);
        if (asked) {
            // If only one of the two was asked for, the other is taken from the current transform.
            Quaternion q = rb->moveRotation_ ? *rb->moveRotation_ : t->rotation();
            Vector3 p = rb->movePosition_ ? *rb->movePosition_ : t->position();
            // The requested position is that of the transform, so the offset to the centre of mass
            // is added for Bullet.
            Vector3 com = q * Vector3::Scale(t->lossyScale(), rb->centerOfMass);
            target = btTransform(toBullet(q), toBullet(p + com));
            rb->movePosition_.reset();
            rb->moveRotation_.reset();
        }
        const btTransform& now = body->getWorldTransform();
        bool jump = (target.getOrigin() - now.getOrigin()).length() > maxGlide ||
                    target.getRotation().angleShortestPath(now.getRotation()) > maxGlideTurn;
        // An asked move glides however far it goes. A kinematic transform moved by hand glides
        // over 8 metres but is put straight there over 12.
        if (rb->isKinematic && (asked || !jump)) {
            b.gliding = true;
            // After a move by hand the transform already holds the goal; an asked move still has
            // to be written back after the step.
            b.writeTransform = asked;
            b.glideFrom = now;
            b.glideTo = target;
        } else {
            body->setWorldTransform(target);
            body->setInterpolationWorldTransform(target);
            if (body->getBroadphaseHandle()) world.updateSingleAabb(body);
            if (asked)
                t->SetPositionAndRotation(fromBullet(target.getOrigin()) -
                                              fromBullet(target.getRotation()) *
                                                  Vector3::Scale(t->lossyScale(), rb->centerOfMass),
                                          fromBullet(target.getRotation()));
        }
        // Read after the write above, so that it is not taken for a new move at the next sync.
        b.version = t->version();
        b.parent = t->parent();
    }

    if (!rb->isKinematic) {
        // A velocity is passed on only if a script changed it, and before the impulses, which add
        // to it.
        if (rb->velocity != b.velocity) body->setLinearVelocity(toBullet(rb->velocity));
        if (rb->angularVelocity != b.angularVelocity) body->setAngularVelocity(toBullet(rb->angularVelocity));
        bool pushed = rb->velocity != b.velocity || rb->angularVelocity != b.angularVelocity;
        if (rb->impulse_ != Vector3{} || rb->angularImpulse_ != Vector3{} || rb->velocityChange_ != Vector3{} ||
            rb->angularVelocityChange_ != Vector3{}) {
            body->applyCentralImpulse(toBullet(rb->impulse_));
            body->applyTorqueImpulse(toBullet(rb->angularImpulse_));
            // The factor keeps a frozen axis from gaining speed; the impulse calls above apply it
            // themselves.
            body->setLinearVelocity(body->getLinearVelocity() + toBullet(rb->velocityChange_) * body->getLinearFactor());
            body->setAngularVelocity(body->getAngularVelocity() +
                                     toBullet(rb->angularVelocityChange_) * body->getAngularFactor());
            pushed = true;
        }
        if (pushed) body->activate(true);
    }
    // Cleared for kinematic bodies too, so pushes do not pile up until the body turns dynamic.
    rb->impulse_ = rb->angularImpulse_ = rb->velocityChange_ = rb->angularVelocityChange_ = Vector3{};
    b.velocity = rb->velocity;
    b.angularVelocity = rb->angularVelocity;
    // Handled after the activation above, so a push in the same sync does not undo a request to
    // sleep.
    if (rb->sleepRequest_ != Rigidbody::SleepRequest::None) PhysicsWorld::applySleepRequest(rb);
}

// Removes every constraint that refers to this body. Clearing both ends makes syncJoint see a
// difference and build again once two bodies are there.
void PhysicsWorld::Impl::dropConstraints(BodyRecord& b) {
    for (auto& j : joints) {
        if (j->a != &b && j->b != &b) continue;
        if (j->constraint) world.removeConstraint(j->constraint.get());
        j->constraint.reset();
        j->a = j->b = nullptr;
    }
}

void PhysicsWorld::Impl::syncWheels(BodyRecord& b) {
    if (b.wheelsDirty) {
        b.wheelsDirty = false;
        // The world keeps a plain pointer to the action, so it is removed before the set is freed.
        if (b.wheelSet) world.removeAction(b.wheelSet.get());
        b.wheelSet.reset();
        if (!b.wheels.empty()) {
            b.wheelSet = std::make_unique<WheelSet>(*this, b);
            world.addAction(b.wheelSet.get());
        }
    }
    if (b.wheelSet) b.wheelSet->follow();
}

// The order matters: colliders queue their moves, placeStructure carries them out, compounds are
// rebuilt, and only then are bodies synced, as their inertia needs the shape. Joints follow
// because they link finished bodies.
void PhysicsWorld::Impl::sync() {
    for (auto& c : colliders) syncCollider(*c);
    if (bodiesChanged || !unplaced.empty() || !wheelsToPlace.empty()) placeStructure();
    for (auto& b : bodies)
        if (b->shapeDirty) rebuildCompound(*b);
    for (auto& b : bodies) syncBody(*b);
    for (auto& j : joints) syncJoint(*j);
    for (auto& b : bodies) syncWheels(*b);
    // Making all proxies again has every pair filtered afresh. Compound parts have no object, so
    // refresh gets null for them and does nothing.
    if (refilterAll) {
        refilterAll = false;
        for (auto& b : bodies) refresh(b->body.get());
        for (auto& c : colliders) refresh(c->object.get());
    }
}

}  // namespace engine
