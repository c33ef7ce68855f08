#pragma once
// The simulation's side of each physics component: the Bullet objects made for it and what
// was last read from the scene, so a sync only touches what changed. Internal to
// engine/physics.
#include <btBulletDynamicsCommon.h>

#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/configurable_joint.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"

namespace engine {

inline btVector3 toBullet(Vector3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion toBullet(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Vector3 fromBullet(const btVector3& v) {
    return {static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z())};
}
inline Quaternion fromBullet(const btQuaternion& q) {
    return {static_cast<float>(q.x()), static_cast<float>(q.y()), static_cast<float>(q.z()),
            static_cast<float>(q.w())};
}

struct BodyRecord;
struct ColliderRecord;
struct WheelSet;

// What a Bullet object stands for; it is the object's user pointer.
struct Owner {
    BodyRecord* body = nullptr;          // a rigid body (its compound holds the parts)
    ColliderRecord* collider = nullptr;  // a static collider or a trigger volume
};

struct ColliderRecord {
    PhysicsWorld::Impl* impl = nullptr;
    Collider* collider = nullptr;
    std::size_t index = 0;  // in Impl::colliders
    bool placed = false;    // made into a part, a trigger volume or a static object
    BodyRecord* body = nullptr;  // attached body, null when static
    bool trigger = false;
    ColliderShape shape;  // as built
    std::unique_ptr<btCollisionShape> leaf;
    std::unique_ptr<btCollisionObject> object;  // static collider or trigger volume
    Owner owner;
    int child = -1;  // index in the body's compound
    btTransform local = btTransform::getIdentity();  // pose in the body's frame
    std::uint64_t version = ~0ull;  // transform version when last placed
    Transform* parent = nullptr;
    Vector3 scale;  // the object's world scale then
    int layer = 0;
};

struct WheelRecord {
    PhysicsWorld::Impl* impl = nullptr;
    WheelCollider* wheel = nullptr;
    std::size_t index = 0;
    BodyRecord* body = nullptr;
    std::uint64_t version = ~0ull;
    Transform* parent = nullptr;
};

struct BodyRecord {
    PhysicsWorld::Impl* impl = nullptr;
    Rigidbody* rb = nullptr;
    std::size_t index = 0;
    std::unique_ptr<btCompoundShape> shape;
    std::unique_ptr<btRigidBody> body;
    Owner owner;
    std::vector<ColliderRecord*> parts;
    std::vector<ColliderRecord*> triggers;
    std::vector<WheelRecord*> wheels;
    std::unique_ptr<WheelSet> wheelSet;
    bool shapeDirty = true;
    bool wheelsDirty = false;
    // Field values as applied, to notice what scripts changed.
    float mass = -1, drag = -1, angularDrag = -1;
    bool useGravity = true, isKinematic = false;
    Vector3 centerOfMass;
    int constraints = -1;
    Vector3 velocity, angularVelocity;  // as last written to the component
    std::uint64_t version = ~0ull;      // transform as last written or read
    Transform* parent = nullptr;
    int layer = 0;
    int depth = 0;
    // A kinematic body glides from its pose to the target over the substeps of a step.
    bool gliding = false;
    bool writeTransform = false;  // the glide came from MovePosition: move the transform too
    btTransform glideFrom, glideTo;
    btVector3 stepVelocity{0, 0, 0};  // linear velocity before the current substep
    bool dynamic() const { return !isKinematic; }
};

struct JointRecord {
    PhysicsWorld::Impl* impl = nullptr;
    ConfigurableJoint* joint = nullptr;
    std::size_t index = 0;
    std::unique_ptr<btGeneric6DofSpring2Constraint> constraint;
    BodyRecord* a = nullptr;
    BodyRecord* b = nullptr;
    std::array<float, 32> built{};  // settings the constraint was made with
    bool reported = false;          // a missing own body was logged
};

struct TriggerPair {
    Collider* a = nullptr;  // a trigger
    Collider* b = nullptr;
};

struct PendingCollision {
    Handle<Collider> a, b;
    Vector3 velocityA, velocityB;
    std::vector<ContactPoint> contacts;  // seen from a
};

struct PendingTrigger {
    enum class Kind { Enter, Stay, Exit } kind;
    Handle<Collider> a, b;
};

using PairKey = std::pair<std::uint64_t, std::uint64_t>;

// Decides which broadphase pairs are looked at: never within one body, not between two
// static things, and not between layers told to ignore each other.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

// Bullet's dispatcher, but pairs of boxes with a trigger among them only test for overlap
// (trigger_overlap.cpp): nothing pushes on a trigger, so its contact points go unused.
struct TriggerAwareDispatcher : btCollisionDispatcher {
    using btCollisionDispatcher::btCollisionDispatcher;
    btCollisionAlgorithm* findAlgorithm(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                                        btPersistentManifold* shared, ebtDispatcherQueryType queryType) override;
};

struct PhysicsWorld::Impl {
    explicit Impl(PhysicsWorld* owner);
    ~Impl();

    PhysicsWorld* self;
    btDefaultCollisionConfiguration config;
    TriggerAwareDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;
    btEmptyShape emptyShape;  // for a body without colliders

    std::vector<std::unique_ptr<BodyRecord>> bodies;
    std::vector<std::unique_ptr<ColliderRecord>> colliders;
    std::vector<std::unique_ptr<JointRecord>> joints;
    std::vector<std::unique_ptr<WheelRecord>> wheels;
    std::vector<BodyRecord*> writeOrder;  // parents before children
    // What must be placed again at the next sync: new colliders and wheels, and those
    // whose body came or went.
    std::vector<ColliderRecord*> unplaced;
    std::vector<WheelRecord*> wheelsToPlace;
    bool bodiesChanged = false;
    bool refilterAll = false;

    std::map<PairKey, TriggerPair> triggerPairs;  // overlapping now
    std::set<PairKey> touching;                    // bodies (or static colliders) in contact now
    std::vector<PendingCollision> collisions;
    std::vector<PendingTrigger> triggerEvents;

    // world_sync.cpp
    void sync();
    void placeStructure();
    void replaceUnder(GameObject* go);
    void place(ColliderRecord& c);
    void unplace(ColliderRecord& c);
    void makeBody(BodyRecord& b);
    void rebuildCompound(BodyRecord& b);
    void updateMass(BodyRecord& b);
    void syncCollider(ColliderRecord& c);
    void syncBody(BodyRecord& b);
    void syncJoint(JointRecord& j);
    void syncWheels(BodyRecord& b);
    void dropConstraints(BodyRecord& b);
    BodyRecord* bodyFor(GameObject* go) const;
    btTransform bodyFrame(const BodyRecord& b) const;
    btTransform colliderPose(const ColliderRecord& c) const;
    void refresh(btCollisionObject* obj);
    // world_step.cpp
    void step(float dt);
    void writeBack();
    // world_events.cpp
    void collectContacts();
    void collectTriggers();
    void dispatch();
    std::vector<TriggerPair> leaveTriggers(Collider* c);
    void deliverTrigger(PendingTrigger::Kind kind, Collider* self, Collider* other);
    void forgetTouching(std::uint64_t id);
    Collider* colliderOf(const btCollisionObject* obj, int childIndex) const;
    // The body a collider is simulated with, as last placed (attachedRigidbody before that).
    static Rigidbody* placedBody(const Collider* c) {
        const ColliderRecord* r = c->record_;
        if (!r || !r->placed) return c->attachedRigidbody();
        return r->body ? r->body->rb : nullptr;
    }
};

// The Bullet shape of a collider (world_place.cpp).
std::unique_ptr<btCollisionShape> makeLeaf(const ColliderShape& s);

// Classification used by the pair filter and the queries.
bool mayTouch(const Owner& a, const Owner& b);
int layerOf(const Owner& o);

}  // namespace engine
