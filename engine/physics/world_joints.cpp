// Joints: a Bullet six-degree constraint made again whenever its settings or bodies change.
#include "engine/app/debug.h"
#include "engine/physics/records.h"

namespace engine {

namespace {

// Everything a constraint is made from, to notice changes cheaply.
std::array<float, 32> settingsOf(const ConfigurableJoint& j, const Rigidbody& own, const Rigidbody* other,
                                 Quaternion rest) {
    // The array starts at zero because 28 of its 32 slots are written: 6 for the anchors, 6
    // motions, 5 limits, 1 flag, 6 for the centres of mass and 4 for the rest rotation. The unused
    // tail then compares equal. The put lambda does not check its index, so new settings must fit
    // in the four slots left.
    std::array<float, 32> s{};
    std::size_t i = 0;
    auto put = [&](float v) { s[i++] = v; };
    auto putVector = [&](Vector3 v) {
        put(v.x);
        put(v.y);
        put(v.z);
    };
    putVector(j.anchor);
    putVector(j.connectedAnchor);
    for (JointMotion m : {j.xMotion, j.yMotion, j.zMotion, j.angularXMotion, j.angularYMotion, j.angularZMotion})
        put(static_cast<float>(m));
    put(j.linearLimit);
    put(j.lowAngularXLimit);
    put(j.highAngularXLimit);
    put(j.angularYLimit);
    put(j.angularZLimit);
    put(j.enableCollision ? 1.0f : 0.0f);
    putVector(own.centerOfMass);
    putVector(other ? other->centerOfMass : Vector3{});
    put(rest.x);
    put(rest.y);
    put(rest.z);
    put(rest.w);
    return s;
}

// Lower above upper leaves an axis free.
std::pair<float, float> range(JointMotion m, float low, float high) {
    switch (m) {
    case JointMotion::Locked: return {0, 0};
    case JointMotion::Limited: return {low, high};
    case JointMotion::Free: break;
    }
    // Any low value above the high one would do here; the limits given by the caller are ignored
    // for a free axis.
    return {1, -1};
}

}  // namespace

// Compares the joint's bodies and settings with those of the last build and returns early when
// nothing differs. Otherwise the old constraint goes and a new one is made, if there are two
// distinct bodies to link.
void PhysicsWorld::Impl::syncJoint(JointRecord& j) {
    ConfigurableJoint* joint = j.joint;
    Rigidbody* own = joint->GetComponent<Rigidbody>();
    BodyRecord* a = own ? own->record_ : nullptr;
    Rigidbody* other = joint->connectedBody();
    BodyRecord* b = other ? other->record_ : nullptr;
    if (!own) {
        if (!j.reported) Debug::LogError("The joint on '{}' has no Rigidbody beside it", joint->gameObject()->path());
        j.reported = true;
    }
    // This must come before settingsOf, which reads the rest rotation.
    if (other && !joint->restCaptured_) joint->captureRest();
    auto settings = own ? settingsOf(*joint, *own, other, joint->restRotation_) : std::array<float, 32>{};
    bool wanted = a && b && a != b;
    if (a == j.a && b == j.b && settings == j.built && (j.constraint != nullptr) == wanted) return;

    // The world holds a plain pointer, so the constraint leaves it before being freed.
    if (j.constraint) world.removeConstraint(j.constraint.get());
    j.constraint.reset();
    j.a = a;
    j.b = b;
    j.built = settings;
    if (!wanted) return;

    Vector3 scaleA = own->transform()->lossyScale(), scaleB = other->transform()->lossyScale();
    // Bullet puts a body's origin at its centre of mass, so anchors are measured from there and
    // then scaled. Anchor z 2, centre z 0.5 and scale 2 give 3.
    btTransform frameA(btQuaternion::getIdentity(), toBullet(Vector3::Scale(scaleA, joint->anchor - own->centerOfMass)));
    btTransform frameB(toBullet(joint->restRotation_),
                       toBullet(Vector3::Scale(scaleB, joint->connectedAnchor - other->centerOfMass)));
    // Roll is the middle angle of this order: it is the one kept small, away from gimbal lock.
    auto c = std::make_unique<btGeneric6DofSpring2Constraint>(*a->body, *b->body, frameA, frameB, RO_XZY);
    auto x = range(joint->xMotion, -joint->linearLimit, joint->linearLimit);
    auto y = range(joint->yMotion, -joint->linearLimit, joint->linearLimit);
    auto z = range(joint->zMotion, -joint->linearLimit, joint->linearLimit);
    c->setLinearLowerLimit(btVector3(x.first, y.first, z.first));
    c->setLinearUpperLimit(btVector3(x.second, y.second, z.second));
    const float d = Mathf::Deg2Rad;
    auto ax = range(joint->angularXMotion, joint->lowAngularXLimit * d, joint->highAngularXLimit * d);
    auto ay = range(joint->angularYMotion, -joint->angularYLimit * d, joint->angularYLimit * d);
    auto az = range(joint->angularZMotion, -joint->angularZLimit * d, joint->angularZLimit * d);
    c->setAngularLowerLimit(btVector3(ax.first, ay.first, az.first));
    c->setAngularUpperLimit(btVector3(ax.second, ay.second, az.second));
    // Axes 0 to 2 are linear, 3 to 5 angular.
    for (int axis = 0; axis < 6; ++axis) {
        // Firm stops: a hitch must not stretch.
        c->setParam(BT_CONSTRAINT_STOP_ERP, 0.8f, axis);
        c->setParam(BT_CONSTRAINT_STOP_CFM, 0.0f, axis);
    }
    // The second argument turns collisions between the linked bodies off, hence the negation.
    world.addConstraint(c.get(), !joint->enableCollision);
    // A sleeping body would not respond to the new constraint.
    a->body->activate(true);
    b->body->activate(true);
    j.constraint = std::move(c);
}

}  // namespace engine
