// Contacts and trigger overlaps read from Bullet's manifolds, and their delivery to the
// components of the objects involved.
#include "engine/physics/physics.h"
#include "engine/physics/records.h"

namespace engine {

namespace {

// Points closer than this count as touching for collisions.
constexpr float touchDistance = 0.01f;

const Owner* ownerOf(const btCollisionObject* obj) { return static_cast<const Owner*>(obj->getUserPointer()); }

// An owner that stands for a whole body is never a trigger; only one that stands for a single
// collider can be.
bool isTrigger(const Owner& o) { return o.collider && o.collider->trigger; }

// Colliders on a body share the body's id, so two bodies touching at several parts make one pair.
// A collider without a body goes by its own id.
std::uint64_t idOf(const Owner& o) {
    return o.body ? o.body->rb->instanceId() : o.collider->collider->instanceId();
}

// The smaller id goes first, so 7 and 3 give the same key as 3 and 7 whichever way round Bullet
// lists the bodies.
PairKey keyOf(std::uint64_t a, std::uint64_t b) { return a < b ? PairKey{a, b} : PairKey{b, a}; }

// The objects told about a collider: its own, and its body's when that is a parent.
std::vector<Handle<GameObject>> receiversOf(const Collider* c) {
    std::vector<Handle<GameObject>> out{Handle<GameObject>(c->gameObject())};
    if (Rigidbody* rb = c->attachedRigidbody(); rb && rb->gameObject() != c->gameObject()) out.emplace_back(rb->gameObject());
    return out;
}

// hookKind: the trigger hook kind (see Component::hearsTrigger), -1 for collisions.
template <class Call>
void tellComponents(const std::vector<Handle<GameObject>>& objects, const char* hook, int hookKind, Call call) {
    Runtime* rt = Runtime::current();
    for (const auto& h : objects) {
        GameObject* go = h.get();
        if (!go || !go->activeInHierarchy()) continue;
        // The components are collected as handles before any hook runs, since a hook may add or
        // remove components and upset the list being walked. Each one is looked up and tested
        // again just before its call, so those destroyed or disabled by an earlier hook are
        // skipped.
        std::vector<Handle<Component>> targets;
        for (const auto& c : go->components())
            if (hookKind < 0 || c->hearsTrigger(hookKind)) targets.emplace_back(c.get());
        for (const auto& t : targets)
            if (Component* c = t.get(); c && c->enabled() && c->gameObject()->activeInHierarchy())
                rt->guard(c, hook, [&] { call(c); });
    }
}

bool objectHears(const GameObject* go, int hookKind) {
    if (!go->activeInHierarchy()) return false;
    for (const auto& c : go->components())
        if (c->enabled() && c->hearsTrigger(hookKind)) return true;
    return false;
}

// Whether some component told about this collider may listen to that kind of trigger hook.
// Asked for every touching pair each step: the body is the one the collider was placed on,
// not searched for up the hierarchy.
bool hears(const Collider* c, int hookKind) {
    if (objectHears(c->gameObject(), hookKind)) return true;
    // The body's object is asked only when it differs from the collider's own, which has already
    // answered.
    Rigidbody* rb = PhysicsWorld::Impl::placedBody(c);
    return rb && rb->gameObject() != c->gameObject() && objectHears(rb->gameObject(), hookKind);
}

}  // namespace

bool mayTouch(const Owner& a, const Owner& b) {
    // A collider's owner leads to the body it belongs to, if it has one, so both kinds of owner
    // are compared by body from here on.
    const BodyRecord* ba = a.body ? a.body : a.collider->body;
    const BodyRecord* bb = b.body ? b.body : b.collider->body;
    if (ba && ba == bb) return false;
    if ((a.body && a.body->parts.empty()) || (b.body && b.body->parts.empty())) return false;
    if (Physics::GetIgnoreLayerCollision(layerOf(a), layerOf(b))) return false;
    // A trigger pair needs a body on at least one side, though it may be kinematic. Solid pairs
    // need a dynamic one, so a kinematic body against a fixed wall makes no pair.
    if (isTrigger(a) || isTrigger(b)) return ba || bb;
    return (ba && ba->dynamic()) || (bb && bb->dynamic());
}

int layerOf(const Owner& o) { return o.body ? o.body->layer : o.collider->layer; }

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    const Owner* a = ownerOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
    const Owner* b = ownerOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
    return a && b && mayTouch(*a, *b);
}

Collider* PhysicsWorld::Impl::colliderOf(const btCollisionObject* obj, int childIndex) const {
    const Owner* o = ownerOf(obj);
    if (!o) return nullptr;
    if (o->collider) return o->collider->collider;
    const auto& parts = o->body->parts;
    if (parts.empty()) return nullptr;
    // An index that names no part falls back to the first one, so a body with parts yields a
    // collider whatever index Bullet gives.
    if (childIndex < 0 || childIndex >= static_cast<int>(parts.size())) childIndex = 0;
    return parts[static_cast<std::size_t>(childIndex)]->collider;
}

void PhysicsWorld::Impl::collectContacts() {
    // Holds the pairs touching in this step. Comparing it with the previous set means a collision
    // is queued when contact begins and not again while it lasts.
    std::set<PairKey> now;
    int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const Owner* oa = ownerOf(m->getBody0());
        const Owner* ob = ownerOf(m->getBody1());
        if (!oa || !ob || isTrigger(*oa) || isTrigger(*ob)) continue;
        int first = -1;
        for (int p = 0; p < m->getNumContacts() && first < 0; ++p)
            if (m->getContactPoint(p).getDistance() < touchDistance) first = p;
        // Bullet keeps points for shapes that are near but apart. A pair having only such points
        // is left out, so it counts as new when it does touch.
        if (first < 0) continue;
        PairKey key = keyOf(idOf(*oa), idOf(*ob));
        // A compound body has one manifold per part: the pair is reported once.
        if (!now.insert(key).second || touching.count(key)) continue;
        const btManifoldPoint& pt = m->getContactPoint(first);
        PendingCollision c;
        c.a = colliderOf(m->getBody0(), pt.m_index0);
        c.b = colliderOf(m->getBody1(), pt.m_index1);
        // A side without a body counts as standing still.
        c.velocityA = oa->body ? fromBullet(oa->body->stepVelocity) : Vector3{};
        c.velocityB = ob->body ? fromBullet(ob->body->stepVelocity) : Vector3{};
        for (int p = 0; p < m->getNumContacts(); ++p) {
            const btManifoldPoint& q = m->getContactPoint(p);
            if (q.getDistance() >= touchDistance) continue;
            c.contacts.push_back({fromBullet(q.getPositionWorldOnA()), fromBullet(q.m_normalWorldOnB), q.getDistance(),
                                  colliderOf(m->getBody0(), q.m_index0), colliderOf(m->getBody1(), q.m_index1)});
        }
        collisions.push_back(std::move(c));
    }
    // Replacing the whole set drops the pairs that have parted, which lets them be reported again
    // later.
    touching = std::move(now);
}

void PhysicsWorld::Impl::collectTriggers() {
    // Keyed by collider, unlike collisions: a body with two parts inside a trigger makes two
    // pairs, each with its own enter and exit.
    std::map<PairKey, TriggerPair> now;
    int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const Owner* oa = ownerOf(m->getBody0());
        const Owner* ob = ownerOf(m->getBody1());
        if (!oa || !ob || (!isTrigger(*oa) && !isTrigger(*ob))) continue;
        // Bullet pairs by bounding box a step early; only real overlap counts.
        for (int p = 0; p < m->getNumContacts(); ++p) {
            const btManifoldPoint& pt = m->getContactPoint(p);
            if (pt.getDistance() >= 0) continue;
            Collider* ca = colliderOf(m->getBody0(), pt.m_index0);
            Collider* cb = colliderOf(m->getBody1(), pt.m_index1);
            if (!ca || !cb) continue;
            // Puts the trigger first, or the smaller id when both are triggers. Colliders 9 and 4,
            // both triggers, become (4, 9) in every step; an order that changed would look like an
            // exit and a new enter.
            if (!isTrigger(*oa) || (isTrigger(*ob) && cb->instanceId() < ca->instanceId())) std::swap(ca, cb);
            // Further points of the same two colliders find the key taken and add nothing.
            now.emplace(PairKey{ca->instanceId(), cb->instanceId()}, TriggerPair{ca, cb});
        }
    }
    using Kind = PendingTrigger::Kind;
    // Exits are queued ahead of this step's enters and stays, and go out in that order.
    for (const auto& [key, pair] : triggerPairs)
        if (!now.count(key)) triggerEvents.push_back({Kind::Exit, pair.a, pair.b});
    for (const auto& [key, pair] : now) {
        Kind kind = triggerPairs.count(key) ? Kind::Stay : Kind::Enter;
        // A pair staying put is reported every step: only where someone listens.
        if (kind == Kind::Stay && !hears(pair.a, 1) && !hears(pair.b, 1)) continue;
        triggerEvents.push_back({kind, pair.a, pair.b});
    }
    // The full set is kept, including pairs whose stay was not queued, so their exit is still
    // noticed later.
    triggerPairs = std::move(now);
}

// Removes the collider's pairs and returns them to the caller, as collectTriggers() will no longer
// find them to report an exit. For events already queued, resetting one handle is enough, because
// dispatch() needs both.
std::vector<TriggerPair> PhysicsWorld::Impl::leaveTriggers(Collider* c) {
    std::vector<TriggerPair> left;
    for (auto it = triggerPairs.begin(); it != triggerPairs.end();) {
        if (it->second.a == c || it->second.b == c) {
            left.push_back(it->second);
            it = triggerPairs.erase(it);
        } else {
            ++it;
        }
    }
    // Events already collected for it must not reach anyone after it is gone.
    for (auto& e : triggerEvents)
        if (e.a.get() == c || e.b.get() == c) e.a.reset();
    return left;
}

// The id is that of a body, or of a collider without one, as idOf() gives it. Once forgotten, a
// pair that still touches is reported as a new collision.
void PhysicsWorld::Impl::forgetTouching(std::uint64_t id) {
    std::erase_if(touching, [id](const PairKey& k) { return k.first == id || k.second == id; });
}

void PhysicsWorld::Impl::deliverTrigger(PendingTrigger::Kind kind, Collider* self, Collider* other) {
    // A hook may destroy the other collider, so it is looked up again for each component and the
    // remaining calls do nothing once it is gone.
    Handle<Collider> otherHandle(other);
    auto call = [&](Component* c) {
        Collider* o = otherHandle.get();
        if (!o) return;
        switch (kind) {
        case PendingTrigger::Kind::Enter: c->OnTriggerEnter(o); break;
        case PendingTrigger::Kind::Stay: c->OnTriggerStay(o); break;
        case PendingTrigger::Kind::Exit: c->OnTriggerExit(o); break;
        }
    };
    const char* hook = kind == PendingTrigger::Kind::Enter  ? "OnTriggerEnter"
                       : kind == PendingTrigger::Kind::Stay ? "OnTriggerStay"
                                                            : "OnTriggerExit";
    tellComponents(receiversOf(self), hook, static_cast<int>(kind), call);
}

void PhysicsWorld::Impl::dispatch() {
    // The queues are emptied before any hook runs. Events a hook causes go into fresh lists for
    // the next dispatch, instead of growing the list being walked.
    auto triggersNow = std::move(triggerEvents);
    triggerEvents.clear();
    auto collisionsNow = std::move(collisions);
    collisions.clear();
    for (const auto& e : triggersNow) {
        // Each side is told in its own call with its own test, since the first side's hooks may
        // destroy either collider.
        if (e.a && e.b) deliverTrigger(e.kind, e.a, e.b);
        if (e.a && e.b) deliverTrigger(e.kind, e.b, e.a);
    }
    for (const auto& e : collisionsNow) {
        for (int side = 0; side < 2; ++side) {
            Collider* self = side == 0 ? e.a.get() : e.b.get();
            Collider* other = side == 0 ? e.b.get() : e.a.get();
            if (!self || !other) break;
            Collision info;
            info.collider = other;
            info.gameObject = other->gameObject();
            info.rigidbody = other->attachedRigidbody();
            // The other side's velocity as seen from the receiver: if A moves at 5 towards a
            // resting B, A is told -5 along its motion and B is told 5.
            info.relativeVelocity = side == 0 ? e.velocityB - e.velocityA : e.velocityA - e.velocityB;
            // Bullet's normal points from B towards A. For B's side it is reversed and the two
            // colliders swapped, so each receiver gets a normal pointing towards itself.
            for (const ContactPoint& p : e.contacts)
                info.contacts.push_back(side == 0 ? p
                                                  : ContactPoint{p.point, -p.normal, p.separation, p.otherCollider,
                                                                 p.thisCollider});
            Handle<Collider> otherHandle(other);
            tellComponents(receiversOf(self), "OnCollisionEnter", -1, [&](Component* c) {
                if (otherHandle) c->OnCollisionEnter(info);
            });
        }
    }
}

}  // namespace engine
