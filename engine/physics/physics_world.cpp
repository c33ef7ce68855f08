/*
 * Keeps the books between scene components and their Bullet objects. Each component gets a
 * heap-allocated record, held by a list in Impl and pointed back to by the component's record_.
 * add creates that record and leaves the Bullet side for a later sync, queueing colliders and
 * wheels for placement; detach undoes everything that refers to the record before destroying it.
 * fixedStep, sync and gravity pass straight through to Impl and its Bullet world.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>

#include "engine/physics/records.h"
#include "engine/physics/wheel_set.h"

namespace engine {

namespace {
// Removes a record from its list in constant time, keeping the indices right.
template <class R>
void eraseRecord(std::vector<std::unique_ptr<R>>& list, R* r) {
    // The index is copied first because the move assignment below destroys r. Erasing index 1 of
    // four records moves the one from index 3 into slot 1, sets its index to 1 and drops the empty
    // tail, so list order is not preserved.
    std::size_t i = r->index;
    if (i + 1 != list.size()) {
        list[i] = std::move(list.back());
        list[i]->index = i;
    }
    list.pop_back();
}
}  // namespace

PhysicsWorld::Impl::Impl(PhysicsWorld* owner) : self(owner) {
    world.setGravity(btVector3(0, -9.81f, 0));
    world.getPairCache()->setOverlapFilterCallback(&filter);
    // Static colliders only move when a script moves them; their boxes are updated then.
    world.setForceUpdateAllAabbs(false);
    // A moving box's broadphase leaf is stretched half its size ahead of it, so a car on the
    // road re-enters the tree every few substeps instead of every one. Contacts and triggers
    // come from the exact shapes, so nothing the game sees changes.
    broadphase.m_prediction = 0.5f;
    world.getSolverInfo().m_numIterations = 10;
}

// Constraints and wheel actions leave the world before the bodies they refer to. Clearing each
// record_ matters because components can outlive the world: their later detach then finds null and
// returns at once instead of following a dead record.
PhysicsWorld::Impl::~Impl() {
    for (auto& j : joints) {
        if (j->constraint) world.removeConstraint(j->constraint.get());
        j->joint->record_ = nullptr;
    }
    for (auto& b : bodies) {
        if (b->wheelSet) world.removeAction(b->wheelSet.get());
        // Bullet gives an object a broadphase handle only while it is in a world, so this skips
        // bodies that were made but are not currently added.
        if (b->body && b->body->getBroadphaseHandle()) world.removeRigidBody(b->body.get());
        b->rb->record_ = nullptr;
    }
    for (auto& c : colliders) {
        if (c->object && c->object->getBroadphaseHandle()) world.removeCollisionObject(c->object.get());
        c->collider->record_ = nullptr;
    }
    for (auto& w : wheels) w->wheel->record_ = nullptr;
}

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>(this)) {}
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::get() { return Runtime::current()->ensureSubsystem<PhysicsWorld>(); }

void PhysicsWorld::fixedStep(float dt) { impl_->step(dt); }
void PhysicsWorld::sync() { impl_->sync(); }

Vector3 PhysicsWorld::gravity() const { return fromBullet(impl_->world.getGravity()); }

void PhysicsWorld::setGravity(Vector3 g) {
    impl_->world.setGravity(toBullet(g));
    for (auto& b : impl_->bodies) b->mass = -1;  // gravity is per body in Bullet: apply again
}

void PhysicsWorld::refilter() { impl_->refilterAll = true; }
std::size_t PhysicsWorld::touchingTriggerPairs() const { return impl_->triggerPairs.size(); }

// Adding twice is harmless, since a set record_ ends the call. The raw pointers stored here stay
// good when the lists grow or reorder, because the vector moves only the unique_ptr and not the
// record.
void PhysicsWorld::add(Collider* c) {
    if (c->record_) return;
    auto r = std::make_unique<ColliderRecord>();
    r->impl = impl_.get();
    r->collider = c;
    r->owner.collider = r.get();
    r->index = impl_->colliders.size();
    c->record_ = r.get();
    impl_->unplaced.push_back(r.get());
    impl_->colliders.push_back(std::move(r));
}

void PhysicsWorld::add(Rigidbody* rb) {
    if (rb->record_) return;
    auto r = std::make_unique<BodyRecord>();
    r->impl = impl_.get();
    r->rb = rb;
    r->owner.body = r.get();
    r->index = impl_->bodies.size();
    rb->record_ = r.get();
    impl_->bodies.push_back(std::move(r));
    impl_->bodiesChanged = true;
    // Colliders and wheels below this object may have been static or part of a body further up, so
    // they have to find their body again.
    impl_->replaceUnder(rb->gameObject());
}

// No queue is needed for a joint: its constraint starts out null and is built from the joints
// list.
void PhysicsWorld::add(ConfigurableJoint* j) {
    if (j->record_) return;
    auto r = std::make_unique<JointRecord>();
    r->impl = impl_.get();
    r->joint = j;
    r->index = impl_->joints.size();
    j->record_ = r.get();
    impl_->joints.push_back(std::move(r));
}

void PhysicsWorld::add(WheelCollider* w) {
    if (w->record_) return;
    auto r = std::make_unique<WheelRecord>();
    r->impl = impl_.get();
    r->wheel = w;
    r->index = impl_->wheels.size();
    w->record_ = r.get();
    impl_->wheelsToPlace.push_back(r.get());
    impl_->wheels.push_back(std::move(r));
}

void PhysicsWorld::detach(Collider* c, bool tellOthers) {
    ColliderRecord* r = c->record_;
    if (!r) return;
    Impl& w = *r->impl;
    // The pairs are copied out while the record still exists. Once eraseRecord has run, r is gone
    // and only w and left may be used.
    std::vector<TriggerPair> left = w.leaveTriggers(c);
    w.unplace(*r);
    w.forgetTouching(c->instanceId());
    std::erase(w.unplaced, r);
    c->record_ = nullptr;
    eraseRecord(w.colliders, r);
    // The exits go out last: their handlers may switch off more of the scene.
    if (tellOthers)
        for (const TriggerPair& p : left) {
            Handle<Collider> a(p.a), b(p.b);
            if (a && b) w.deliverTrigger(PendingTrigger::Kind::Exit, a, b);
            // Tested again between the two calls, as the first handler may have destroyed either
            // collider.
            if (a && b) w.deliverTrigger(PendingTrigger::Kind::Exit, b, a);
        }
}

void PhysicsWorld::detach(Rigidbody* rb) {
    BodyRecord* b = rb->record_;
    if (!b) return;
    Impl& w = *b->impl;
    // Whatever points at the body is released first: joints, wheels, parts, then triggers. The
    // Bullet body and the record go last.
    w.dropConstraints(*b);
    if (b->wheelSet) {
        w.world.removeAction(b->wheelSet.get());
        b->wheelSet.reset();
    }
    for (WheelRecord* wheel : b->wheels) {
        wheel->body = nullptr;
        w.wheelsToPlace.push_back(wheel);
    }
    // Parts need no removal from the compound one by one, because the compound is destroyed with
    // the body's record. Each part's own leaf shape belongs to the collider record and survives.
    for (ColliderRecord* part : b->parts) {
        part->body = nullptr;
        part->child = -1;
        part->placed = false;
        w.unplaced.push_back(part);
    }
    b->parts.clear();
    // A copy, so the loop stays valid if unplacing a trigger takes it out of the body's list.
    auto riders = b->triggers;
    for (ColliderRecord* t : riders) {
        w.unplace(*t);
        w.unplaced.push_back(t);
    }
    if (b->body && b->body->getBroadphaseHandle()) w.world.removeRigidBody(b->body.get());
    w.forgetTouching(rb->instanceId());
    std::erase(w.writeOrder, b);
    rb->record_ = nullptr;
    eraseRecord(w.bodies, b);
    w.bodiesChanged = true;
}

void PhysicsWorld::detach(ConfigurableJoint* j) {
    JointRecord* r = j->record_;
    if (!r) return;
    if (r->constraint) r->impl->world.removeConstraint(r->constraint.get());
    j->record_ = nullptr;
    eraseRecord(r->impl->joints, r);
}

void PhysicsWorld::detach(WheelCollider* wheel) {
    WheelRecord* r = wheel->record_;
    if (!r) return;
    if (r->body) {
        std::erase(r->body->wheels, r);
        r->body->wheelsDirty = true;
        // The wheel set may still hold this record, which is destroyed below, so it has to let go
        // of it now.
        if (r->body->wheelSet) r->body->wheelSet->forget(r);
    }
    std::erase(r->impl->wheelsToPlace, r);
    wheel->record_ = nullptr;
    eraseRecord(r->impl->wheels, r);
}

void PhysicsWorld::applySleepRequest(Rigidbody* rb) {
    BodyRecord* b = rb->record_;
    // Returning here leaves sleepRequest_ set, which is what keeps the request pending.
    if (!b || !b->body) return;  // applied when the body is made
    btRigidBody* body = b->body.get();
    if (rb->sleepRequest_ == Rigidbody::SleepRequest::Sleep) {
        body->setLinearVelocity(btVector3(0, 0, 0));
        body->setAngularVelocity(btVector3(0, 0, 0));
        // The record's copy must match the zeros Rigidbody::Sleep wrote to the component, or the
        // difference would look like a velocity set by a script.
        b->velocity = b->angularVelocity = Vector3{};
        if (b->dynamic()) body->forceActivationState(ISLAND_SLEEPING);
    } else if (rb->sleepRequest_ == Rigidbody::SleepRequest::Wake) {
        // forceActivationState is needed because Bullet's plain setter does not replace
        // DISABLE_DEACTIVATION. Kinematic bodies get that state so they never doze off; activate
        // then also resets the idle timer.
        body->forceActivationState(b->dynamic() ? ACTIVE_TAG : DISABLE_DEACTIVATION);
        body->activate(true);
    }
    rb->sleepRequest_ = Rigidbody::SleepRequest::None;
}

bool PhysicsWorld::isSleeping(const Rigidbody* rb) {
    const BodyRecord* b = rb->record_;
    return b && b->body && b->body->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace engine
