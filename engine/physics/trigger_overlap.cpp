// Trigger volumes only need to know whether they overlap what they touch, not where the
// contact points lie: a box against a box, one of them a trigger, is tested by separating
// axes instead of Bullet's contact clipping, and one point stands for the overlap.
#include <cmath>

#include "engine/physics/records.h"

namespace engine {

namespace {

bool isTriggerObject(const btCollisionObject* o) {
    return (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

// How deep two boxes overlap along the axis that parts them least; false when some axis
// parts them. Half extents with the margin, as Bullet's own box test uses them.
bool boxesOverlap(const btTransform& ta, const btVector3& ha, const btTransform& tb, const btVector3& hb,
                  btScalar& depth, btVector3& normal) {
    const btMatrix3x3& ra = ta.getBasis();
    const btMatrix3x3& rb = tb.getBasis();
    const btVector3 d = tb.getOrigin() - ta.getOrigin();
    btVector3 axes[15];
    int n = 0;
    for (int i = 0; i < 3; ++i) axes[n++] = ra.getColumn(i);
    for (int i = 0; i < 3; ++i) axes[n++] = rb.getColumn(i);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            btVector3 c = ra.getColumn(i).cross(rb.getColumn(j));
            if (c.length2() > 1e-6f) axes[n++] = c.normalized();
        }
    depth = BT_LARGE_FLOAT;
    for (int k = 0; k < n; ++k) {
        const btVector3& a = axes[k];
        btScalar reachA = 0, reachB = 0;
        for (int i = 0; i < 3; ++i) {
            reachA += ha[i] * std::fabs(a.dot(ra.getColumn(i)));
            reachB += hb[i] * std::fabs(a.dot(rb.getColumn(i)));
        }
        const btScalar along = a.dot(d);
        const btScalar overlap = reachA + reachB - std::fabs(along);
        if (overlap <= 0) return false;
        if (overlap < depth) {
            depth = overlap;
            normal = along < 0 ? a : -a;  // from b towards a
        }
    }
    return true;
}

class TriggerBoxAlgorithm : public btActivatingCollisionAlgorithm {
public:
    TriggerBoxAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* a,
                        const btCollisionObjectWrapper* b)
        : btActivatingCollisionAlgorithm(ci, a, b) {}
    ~TriggerBoxAlgorithm() override {
        if (manifold_) m_dispatcher->releaseManifold(manifold_);
    }
    void processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b, const btDispatcherInfo&,
                          btManifoldResult* out) override {
        if (!manifold_) manifold_ = m_dispatcher->getNewManifold(a->getCollisionObject(), b->getCollisionObject());
        out->setPersistentManifold(manifold_);
        manifold_->clearManifold();
        const auto* boxA = static_cast<const btBoxShape*>(a->getCollisionShape());
        const auto* boxB = static_cast<const btBoxShape*>(b->getCollisionShape());
        btScalar depth;
        btVector3 normal;
        if (boxesOverlap(a->getWorldTransform(), boxA->getHalfExtentsWithMargin(), b->getWorldTransform(),
                         boxB->getHalfExtentsWithMargin(), depth, normal))
            out->addContactPoint(normal, b->getWorldTransform().getOrigin(), -depth);
    }
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override {
        if (manifold_) manifolds.push_back(manifold_);
    }

private:
    btPersistentManifold* manifold_ = nullptr;
};

}  // namespace

btCollisionAlgorithm* TriggerAwareDispatcher::findAlgorithm(const btCollisionObjectWrapper* a,
                                                            const btCollisionObjectWrapper* b,
                                                            btPersistentManifold* shared,
                                                            ebtDispatcherQueryType queryType) {
    if (queryType == BT_CONTACT_POINT_ALGORITHMS && a->getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE &&
        b->getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE &&
        (isTriggerObject(a->getCollisionObject()) || isTriggerObject(b->getCollisionObject()))) {
        btCollisionAlgorithmConstructionInfo ci(this, -1);
        void* memory = allocateCollisionAlgorithm(sizeof(TriggerBoxAlgorithm));
        return new (memory) TriggerBoxAlgorithm(ci, a, b);
    }
    return btCollisionDispatcher::findAlgorithm(a, b, shared, queryType);
}

}  // namespace engine
