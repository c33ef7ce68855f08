// Where each collider and wheel belongs: the part of a body's compound shape, a trigger
// volume riding on a body, or a static object; and the Bullet bodies made for Rigidbodies.
#include <algorithm>
#include <cmath>

#include "engine/physics/records.h"
#include "engine/physics/wheel_set.h"

namespace engine {

std::unique_ptr<btCollisionShape> makeLeaf(const ColliderShape& s) {
    const float tiny = 0.001f;
    switch (s.kind) {
    case ColliderShape::Kind::Sphere:
        return std::make_unique<btSphereShape>(std::max(s.radius, tiny));
    case ColliderShape::Kind::Capsule: {
        // Bullet's capsule height leaves out the round caps. Radius 0.5 and halfHeight 0.5 give a
        // height of 1 and a total length of 2.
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

namespace {

// Counts ancestors: a root gives 0, its grandchild 2.
int depthOf(const Transform* t) {
    int d = 0;
    for (const Transform* p = t->parent(); p; p = p->parent()) ++d;
    return d;
}

}  // namespace

// The origin is the centre of mass in world space, not the transform's position, because Bullet
// turns a body about its origin. Code going back to a transform has to subtract that offset again.
btTransform PhysicsWorld::Impl::bodyFrame(const BodyRecord& b) const {
    const Transform* t = b.rb->transform();
    return btTransform(toBullet(t->rotation()), toBullet(t->TransformPoint(b.rb->centerOfMass)));
}

// The centre is rotated but not scaled, since shapeAt was already given the scale.
btTransform PhysicsWorld::Impl::colliderPose(const ColliderRecord& c) const {
    const Transform* t = c.collider->transform();
    Quaternion rot = t->rotation();
    return btTransform(toBullet(rot), toBullet(t->position() + rot * c.shape.center));
}

// Searches from the object itself upwards, so the nearest Rigidbody that has a record wins. One
// without a record is passed over, and null means the collider or wheel belongs to no body.
BodyRecord* PhysicsWorld::Impl::bodyFor(GameObject* go) const {
    for (Transform* t = go->transform(); t; t = t->parent())
        for (const auto& comp : t->gameObject()->components())
            if (auto* rb = componentAs<Rigidbody>(comp.get()); rb && rb->record_) return rb->record_;
    return nullptr;
}

void PhysicsWorld::Impl::refresh(btCollisionObject* obj) {
    // Re-making the proxy drops cached pairs, which may point at a replaced shape.
    if (obj && obj->getBroadphaseHandle()) world.refreshBroadphaseProxy(obj);
}

// Starts the body with mass 1 and the shared empty shape. The dirty flag set at the end makes sync
// call rebuildCompound, which in turn makes syncBody work out the real mass and inertia.
void PhysicsWorld::Impl::makeBody(BodyRecord& b) {
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &emptyShape, btVector3(1, 1, 1));
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setUserPointer(&b.owner);
    b.body->setWorldTransform(bodyFrame(b));
    b.body->setInterpolationWorldTransform(b.body->getWorldTransform());
    b.body->setSleepingThresholds(0.05f, 0.05f);
    b.body->setLinearVelocity(toBullet(b.rb->velocity));
    b.body->setAngularVelocity(toBullet(b.rb->angularVelocity));
    // syncBody compares the Rigidbody with these copies to tell a velocity set by a script from
    // one already known.
    b.velocity = b.rb->velocity;
    b.angularVelocity = b.rb->angularVelocity;
    world.addRigidBody(b.body.get(), 1, -1);
    Transform* t = b.rb->transform();
    b.version = t->version();
    b.parent = t->parent();
    b.layer = b.rb->gameObject()->layer();
    b.shapeDirty = true;
}

// Copies mass, kinematic state and gravity to Bullet. It reads b.shape for the inertia, so the
// compound must be up to date when this runs.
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
        // A kinematic body must stay awake to keep following its transform.
        body->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        // Bullet takes zero mass to mean an immovable body, so a dynamic one never gets less than
        // this.
        float m = std::max(rb->mass, 1e-4f);
        btVector3 inertia(0.1f * m, 0.1f * m, 0.1f * m);  // a half-metre ball when nothing collides
        if (!b.parts.empty()) b.shape->calculateLocalInertia(m, inertia);
        body->setCollisionFlags(body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        body->setMassProps(m, inertia);
        // Only the forced call gets a body out of DISABLE_DEACTIVATION; the ordinary setter leaves
        // that state alone.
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
    // The world-space tensor is derived from the inertia just set and the current rotation.
    body->updateInertiaTensor();
    if (kinematicChanged) refresh(body);
}

// Builds a fresh compound from b.parts, with every child placed relative to the centre of mass.
// The tree that speeds up child lookup is asked for only above 8 parts.
void PhysicsWorld::Impl::rebuildCompound(BodyRecord& b) {
    b.shapeDirty = false;
    auto compound = std::make_unique<btCompoundShape>(b.parts.size() > 8, static_cast<int>(b.parts.size()));
    btTransform frame = bodyFrame(b).inverse();
    Transform* bt = b.rb->transform();
    for (std::size_t i = 0; i < b.parts.size(); ++i) {
        ColliderRecord* p = b.parts[i];
        // The index in parts is also the child index in the compound; syncCollider relies on this
        // to move a single child.
        p->child = static_cast<int>(i);
        // With no rotation, a centre of mass at x 2 and a collider at x 5 give a local x of 3.
        p->local = frame * colliderPose(*p);
        p->version = p->collider->transform()->version() - bt->version();
        p->parent = p->collider->transform()->parent();
        compound->addChildShape(p->local, p->leaf.get());
    }
    b.body->setCollisionShape(b.parts.empty() ? static_cast<btCollisionShape*>(&emptyShape) : compound.get());
    refresh(b.body.get());
    // The old compound is freed here, after the body has the new shape and its cached pairs are
    // dropped.
    b.shape = std::move(compound);
    // No longer matching the Rigidbody's mass, this value makes syncBody call updateMass.
    b.mass = -1;  // inertia follows the shape
}

// Gives a collider its shape and its place in the world. The caller must have set c.body and
// c.trigger first, as they decide between a compound part and an object of its own.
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
        // Version, parent, child index and local pose are filled in by rebuildCompound for parts.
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
        // Kept as a difference from the body's version, which is what syncCollider compares for a
        // collider on a body.
        c.version = t->version() - c.body->rb->transform()->version();
    } else {
        c.object->setWorldTransform(colliderPose(c));
        c.object->forceActivationState(ISLAND_SLEEPING);
        c.version = t->version();
    }
    c.parent = t->parent();
    world.addCollisionObject(c.object.get(), 1, -1);
}

// Undoes place and can be called on a collider that was not placed. The leaf itself is kept until
// place replaces it, so the compound has to be rebuilt before that happens.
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

// Only queues the records; placeStructure later skips those whose body has not changed, so queuing
// one twice does no harm.
void PhysicsWorld::Impl::replaceUnder(GameObject* go) {
    // A body that comes gathers the colliders and wheels already under it.
    for (Collider* c : go->GetComponentsInChildren<Collider>(true))
        if (c->record_) unplaced.push_back(c->record_);
    for (WheelCollider* w : go->GetComponentsInChildren<WheelCollider>(true))
        if (w->record_) wheelsToPlace.push_back(w->record_);
}

// Bodies are made first because bodyFor can return them as targets and place reads their Bullet
// transform.
void PhysicsWorld::Impl::placeStructure() {
    if (bodiesChanged)
        for (auto& b : bodies)
            if (!b->body) makeBody(*b);
    // The queue is taken over whole, and the clear is needed because a moved-from vector has no
    // promised content.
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
            // The set is told at once, as it is rebuilt only later in syncWheels.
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
    // Parents come before children, since writing a parent's transform also carries its children
    // along; each child then writes its own pose on top. Equal depths keep the order of bodies.
    std::stable_sort(writeOrder.begin(), writeOrder.end(),
                     [](const BodyRecord* x, const BodyRecord* y) { return x->depth < y->depth; });
}

}  // namespace engine
