// Bringing the Bullet side up to date with the scene: where colliders belong, what scripts
// changed on bodies and joints, and transforms moved by hand.
#include <algorithm>
#include <cmath>

#include "engine/app/debug.h"
#include "engine/physics/physics.h"
#include "engine/physics/records.h"
#include "engine/physics/wheel_set.h"

namespace engine {

namespace {

std::unique_ptr<btCollisionShape> makeLeaf(const ColliderShape& s) {
    const float tiny = 0.001f;
    switch (s.kind) {
    case ColliderShape::Kind::Sphere:
        return std::make_unique<btSphereShape>(std::max(s.radius, tiny));
    case ColliderShape::Kind::Capsule: {
        float r = std::max(s.radius, tiny), h = 2.0f * s.halfHeight;
        if (s.axis == 0) return std::make_unique<btCapsuleShapeX>(r, h);
        if (s.axis == 2) return std::make_unique<btCapsuleShapeZ>(r, h);
        return std::make_unique<btCapsuleShape>(r, h);
    }
    case ColliderShape::Kind::Box:
        break;
    }
    Vector3 e = Vector3::Max(s.halfExtents, {tiny, tiny, tiny});
    return std::make_unique<btBoxShape>(toBullet(e));
}

int depthOf(const Transform* t) {
    int d = 0;
    for (const Transform* p = t->parent(); p; p = p->parent()) ++d;
    return d;
}

// Bullet damps by a fraction per second; drag is a rate.
float dampingFor(float drag) { return drag > 0 ? 1.0f - std::exp(-drag) : 0.0f; }

btVector3 freezeFactors(int constraints, int firstBit) {
    return btVector3((constraints & (firstBit << 0)) ? 0 : 1, (constraints & (firstBit << 1)) ? 0 : 1,
                     (constraints & (firstBit << 2)) ? 0 : 1);
}

}  // namespace

btTransform PhysicsWorld::Impl::bodyFrame(const BodyRecord& b) const {
    const Transform* t = b.rb->transform();
    return btTransform(toBullet(t->rotation()), toBullet(t->TransformPoint(b.rb->centerOfMass)));
}

btTransform PhysicsWorld::Impl::colliderPose(const ColliderRecord& c) const {
    const Transform* t = c.collider->transform();
    Quaternion rot = t->rotation();
    return btTransform(toBullet(rot), toBullet(t->position() + rot * c.shape.center));
}

BodyRecord* PhysicsWorld::Impl::bodyFor(GameObject* go) const {
    for (Transform* t = go->transform(); t; t = t->parent())
        for (const auto& comp : t->gameObject()->components())
            if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->record_) return rb->record_;
    return nullptr;
}

void PhysicsWorld::Impl::refresh(btCollisionObject* obj) {
    // Re-making the proxy drops cached pairs, which may point at a replaced shape.
    if (obj && obj->getBroadphaseHandle()) world.refreshBroadphaseProxy(obj);
}

void PhysicsWorld::Impl::makeBody(BodyRecord& b) {
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &emptyShape, btVector3(1, 1, 1));
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setUserPointer(&b.owner);
    b.body->setWorldTransform(bodyFrame(b));
    b.body->setInterpolationWorldTransform(b.body->getWorldTransform());
    b.body->setSleepingThresholds(0.05f, 0.05f);
    b.body->setLinearVelocity(toBullet(b.rb->velocity));
    b.body->setAngularVelocity(toBullet(b.rb->angularVelocity));
    b.velocity = b.rb->velocity;
    b.angularVelocity = b.rb->angularVelocity;
    world.addRigidBody(b.body.get(), 1, -1);
    Transform* t = b.rb->transform();
    b.version = t->version();
    b.parent = t->parent();
    b.layer = b.rb->gameObject()->layer();
    b.shapeDirty = true;
}

void PhysicsWorld::Impl::updateMass(BodyRecord& b) {
    Rigidbody* rb = b.rb;
    btRigidBody* body = b.body.get();
    bool kinematicChanged = rb->isKinematic != b.isKinematic;
    b.mass = rb->mass;
    b.isKinematic = rb->isKinematic;
    b.useGravity = rb->useGravity;
    if (rb->isKinematic) {
        body->setMassProps(0, btVector3(0, 0, 0));
        body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        float m = std::max(rb->mass, 1e-4f);
        btVector3 inertia(0.1f * m, 0.1f * m, 0.1f * m);  // a half-metre ball when nothing collides
        if (!b.parts.empty()) b.shape->calculateLocalInertia(m, inertia);
        body->setCollisionFlags(body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        body->setMassProps(m, inertia);
        if (body->getActivationState() == DISABLE_DEACTIVATION) body->forceActivationState(ACTIVE_TAG);
        if (kinematicChanged) {
            // It starts from what the script asked for, not from the glide it made while kinematic.
            body->setLinearVelocity(toBullet(rb->velocity));
            body->setAngularVelocity(toBullet(rb->angularVelocity));
            body->activate(true);
        }
    }
    if (rb->useGravity && !rb->isKinematic) {
        body->setFlags(body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body->setGravity(world.getGravity());
    } else {
        body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body->setGravity(btVector3(0, 0, 0));
    }
    body->updateInertiaTensor();
    if (kinematicChanged) refresh(body);
}

void PhysicsWorld::Impl::rebuildCompound(BodyRecord& b) {
    b.shapeDirty = false;
    auto compound = std::make_unique<btCompoundShape>(b.parts.size() > 8, static_cast<int>(b.parts.size()));
    btTransform frame = bodyFrame(b).inverse();
    Transform* bt = b.rb->transform();
    for (std::size_t i = 0; i < b.parts.size(); ++i) {
        ColliderRecord* p = b.parts[i];
        p->child = static_cast<int>(i);
        p->local = frame * colliderPose(*p);
        p->version = p->collider->transform()->version() - bt->version();
        p->parent = p->collider->transform()->parent();
        compound->addChildShape(p->local, p->leaf.get());
    }
    b.body->setCollisionShape(b.parts.empty() ? static_cast<btCollisionShape*>(&emptyShape) : compound.get());
    refresh(b.body.get());
    b.shape = std::move(compound);
    b.mass = -1;  // inertia follows the shape
}

void PhysicsWorld::Impl::place(ColliderRecord& c) {
    GameObject* go = c.collider->gameObject();
    Transform* t = go->transform();
    c.scale = t->lossyScale();
    c.shape = c.collider->shapeAt(c.scale);
    c.leaf = makeLeaf(c.shape);
    c.layer = go->layer();
    c.placed = true;
    if (c.body && !c.trigger) {
        c.body->parts.push_back(&c);
        c.body->shapeDirty = true;
        return;
    }
    c.object = std::make_unique<btCollisionObject>();
    c.object->setCollisionShape(c.leaf.get());
    c.object->setUserPointer(&c.owner);
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (c.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    c.object->setCollisionFlags(flags);
    if (c.body) {
        // A trigger riding on a body follows it every substep.
        c.local = bodyFrame(*c.body).inverse() * colliderPose(c);
        c.object->setWorldTransform(c.body->body->getWorldTransform() * c.local);
        c.object->forceActivationState(DISABLE_DEACTIVATION);
        c.body->triggers.push_back(&c);
        c.version = t->version() - c.body->rb->transform()->version();
    } else {
        c.object->setWorldTransform(colliderPose(c));
        c.object->forceActivationState(ISLAND_SLEEPING);
        c.version = t->version();
    }
    c.parent = t->parent();
    world.addCollisionObject(c.object.get(), 1, -1);
}

void PhysicsWorld::Impl::unplace(ColliderRecord& c) {
    if (!c.placed) return;
    if (c.object) {
        if (c.object->getBroadphaseHandle()) world.removeCollisionObject(c.object.get());
        c.object.reset();
    }
    if (BodyRecord* b = c.body) {
        if (c.trigger) {
            std::erase(b->triggers, &c);
        } else {
            std::erase(b->parts, &c);
            rebuildCompound(*b);  // the old compound still points at this leaf
        }
    }
    c.body = nullptr;
    c.child = -1;
    c.placed = false;
}

void PhysicsWorld::Impl::replaceUnder(GameObject* go) {
    // A body that comes gathers the colliders and wheels already under it.
    for (Collider* c : go->GetComponentsInChildren<Collider>(true))
        if (c->record_) unplaced.push_back(c->record_);
    for (WheelCollider* w : go->GetComponentsInChildren<WheelCollider>(true))
        if (w->record_) wheelsToPlace.push_back(w->record_);
}

void PhysicsWorld::Impl::placeStructure() {
    if (bodiesChanged)
        for (auto& b : bodies)
            if (!b->body) makeBody(*b);
    auto pending = std::move(unplaced);
    unplaced.clear();
    for (ColliderRecord* c : pending) {
        BodyRecord* target = bodyFor(c->collider->gameObject());
        bool trigger = c->collider->isTrigger;
        if (c->placed && c->body == target && c->trigger == trigger) continue;
        unplace(*c);
        c->body = target;
        c->trigger = trigger;
        place(*c);
    }
    auto wheelsNow = std::move(wheelsToPlace);
    wheelsToPlace.clear();
    for (WheelRecord* w : wheelsNow) {
        BodyRecord* target = bodyFor(w->wheel->gameObject());
        if (target == w->body) continue;
        if (w->body) {
            std::erase(w->body->wheels, w);
            w->body->wheelsDirty = true;
            if (w->body->wheelSet) w->body->wheelSet->forget(w);
        }
        w->body = target;
        if (target) {
            target->wheels.push_back(w);
            target->wheelsDirty = true;
        }
    }
    if (!bodiesChanged) return;
    bodiesChanged = false;
    writeOrder.clear();
    for (auto& b : bodies) {
        b->depth = depthOf(b->rb->transform());
        writeOrder.push_back(b.get());
    }
    std::stable_sort(writeOrder.begin(), writeOrder.end(),
                     [](const BodyRecord* x, const BodyRecord* y) { return x->depth < y->depth; });
}

void PhysicsWorld::Impl::syncCollider(ColliderRecord& c) {
    Collider* col = c.collider;
    if (!c.placed) return;  // waiting in unplaced
    if (col->isTrigger != c.trigger) {
        unplaced.push_back(&c);
        return;
    }
    Transform* t = col->transform();
    std::uint64_t version = c.body ? t->version() - c.body->rb->transform()->version() : t->version();
    bool moved = version != c.version || t->parent() != c.parent;
    if (moved) c.scale = t->lossyScale();
    if (ColliderShape s = col->shapeAt(c.scale); !(s == c.shape)) {
        c.shape = s;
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
            if (!c.object) c.body->shape->updateChildTransform(c.child, c.local, true);
        } else {
            c.object->setWorldTransform(colliderPose(c));
            world.updateSingleAabb(c.object.get());
        }
    }
    if (int layer = col->gameObject()->layer(); layer != c.layer) {
        c.layer = layer;
        refresh(c.object ? c.object.get() : c.body->body.get());
    }
}

void PhysicsWorld::Impl::syncBody(BodyRecord& b) {
    Rigidbody* rb = b.rb;
    btRigidBody* body = b.body.get();
    Transform* t = rb->transform();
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

    // Placement: a moved transform is a teleport; MovePosition glides a kinematic body.
    bool moved = t->version() != b.version || t->parent() != b.parent;
    bool asked = rb->movePosition_ || rb->moveRotation_;
    if (moved || asked) {
        btTransform target = bodyFrame(b);
        if (asked) {
            Quaternion q = rb->moveRotation_ ? *rb->moveRotation_ : t->rotation();
            Vector3 p = rb->movePosition_ ? *rb->movePosition_ : t->position();
            Vector3 com = q * Vector3::Scale(t->lossyScale(), rb->centerOfMass);
            target = btTransform(toBullet(q), toBullet(p + com));
            rb->movePosition_.reset();
            rb->moveRotation_.reset();
        }
        if (!rb->isKinematic || !asked) {
            body->setWorldTransform(target);
            body->setInterpolationWorldTransform(target);
            if (body->getBroadphaseHandle()) world.updateSingleAabb(body);
            if (asked) {
                t->SetPositionAndRotation(fromBullet(target.getOrigin()) - (fromBullet(target.getRotation()) *
                                              Vector3::Scale(t->lossyScale(), rb->centerOfMass)),
                                          fromBullet(target.getRotation()));
            }
        } else {
            b.gliding = true;
            b.writeTransform = true;
            b.glideFrom = body->getWorldTransform();
            b.glideTo = target;
        }
        b.version = t->version();
        b.parent = t->parent();
    }

    if (!rb->isKinematic) {
        if (rb->velocity != b.velocity) body->setLinearVelocity(toBullet(rb->velocity));
        if (rb->angularVelocity != b.angularVelocity) body->setAngularVelocity(toBullet(rb->angularVelocity));
        bool pushed = rb->velocity != b.velocity || rb->angularVelocity != b.angularVelocity;
        if (rb->impulse_ != Vector3{} || rb->angularImpulse_ != Vector3{} || rb->velocityChange_ != Vector3{} ||
            rb->angularVelocityChange_ != Vector3{}) {
            body->applyCentralImpulse(toBullet(rb->impulse_));
            body->applyTorqueImpulse(toBullet(rb->angularImpulse_));
            body->setLinearVelocity(body->getLinearVelocity() + toBullet(rb->velocityChange_) * body->getLinearFactor());
            body->setAngularVelocity(body->getAngularVelocity() +
                                     toBullet(rb->angularVelocityChange_) * body->getAngularFactor());
            pushed = true;
        }
        if (pushed) body->activate(true);
    }
    rb->impulse_ = rb->angularImpulse_ = rb->velocityChange_ = rb->angularVelocityChange_ = Vector3{};
    b.velocity = rb->velocity;
    b.angularVelocity = rb->angularVelocity;
    if (rb->sleepRequest_ != Rigidbody::SleepRequest::None) PhysicsWorld::applySleepRequest(rb);
}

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
        if (b.wheelSet) world.removeAction(b.wheelSet.get());
        b.wheelSet.reset();
        if (!b.wheels.empty()) {
            b.wheelSet = std::make_unique<WheelSet>(*this, b);
            world.addAction(b.wheelSet.get());
        }
    }
    if (b.wheelSet) b.wheelSet->follow();
}

void PhysicsWorld::Impl::sync() {
    for (auto& c : colliders) syncCollider(*c);
    if (bodiesChanged || !unplaced.empty() || !wheelsToPlace.empty()) placeStructure();
    for (auto& b : bodies)
        if (b->shapeDirty) rebuildCompound(*b);
    for (auto& b : bodies) syncBody(*b);
    for (auto& j : joints) syncJoint(*j);
    for (auto& b : bodies) syncWheels(*b);
    if (refilterAll) {
        refilterAll = false;
        for (auto& b : bodies) refresh(b->body.get());
        for (auto& c : colliders) refresh(c->object.get());
    }
}

}  // namespace engine
