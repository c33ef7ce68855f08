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

// Whether two boxes overlap, by the fifteen separating axes in a's frame (touching is not
// overlapping); depth and normal (from b towards a) are of the face axis parting them least.
// Half extents with the margin, as Bullet's own box test uses them.
bool boxesOverlap(const btTransform& ta, const btVector3& ha, const btTransform& tb, const btVector3& hb,
                  btScalar& depth, btVector3& normal) {
    const btMatrix3x3& ra = ta.getBasis();
    const btMatrix3x3& rb = tb.getBasis();
    const btVector3 d = tb.getOrigin() - ta.getOrigin();
    btScalar r[3][3], absR[3][3], t[3];
    for (int i = 0; i < 3; ++i) {
        // The basis columns are the box's own axes in world space. So t becomes the offset from a
        // to b in a's frame, and r[i][j] the cosine between a's axis i and b's axis j.
        const btVector3 ai(ra[0][i], ra[1][i], ra[2][i]);
        t[i] = ai.dot(d);
        for (int j = 0; j < 3; ++j) {
            r[i][j] = ai.dot(btVector3(rb[0][j], rb[1][j], rb[2][j]));
            // Without the small addition, two aligned boxes would be called apart. For i = j = 0
            // the edge test below would compare a distance of 0 with a reach of 0, and its >=
            // would return false however deep the overlap.
            absR[i][j] = std::fabs(r[i][j]) + 1e-6f;  // parallel edges make a null cross axis
        }
    }
    depth = BT_LARGE_FLOAT;
    int faceAxis = 0;
    btScalar faceSign = 1;
    for (int i = 0; i < 3; ++i) {
        // The reach is the sum of both boxes' half widths along a's axis i. With half extents of
        // 1, aligned axes and t[i] = 1.5, the reach is 2 and the overlap 0.5.
        const btScalar reach = ha[i] + hb[0] * absR[i][0] + hb[1] * absR[i][1] + hb[2] * absR[i][2];
        const btScalar overlap = reach - std::fabs(t[i]);
        if (overlap <= 0) return false;
        if (overlap < depth) {
            depth = overlap;
            faceAxis = i;
            // A positive t[i] puts b on the positive side of a's axis, so the normal from b
            // towards a runs against it and takes -1.
            faceSign = t[i] < 0 ? 1 : -1;
        }
    }
    // The same test along b's axes: the offset is projected by summing t over column j of r. Face
    // axes of b are stored as 3 to 5, to be told from a's when the normal is read back.
    for (int j = 0; j < 3; ++j) {
        const btScalar reach = ha[0] * absR[0][j] + ha[1] * absR[1][j] + ha[2] * absR[2][j] + hb[j];
        const btScalar overlap = reach - std::fabs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]);
        if (overlap <= 0) return false;
        if (overlap < depth) {
            depth = overlap;
            faceAxis = 3 + j;
            faceSign = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j] < 0 ? 1 : -1;
        }
    }
    // The nine cross products of edges can only reject. They aren't unit vectors, so their
    // overlaps are no lengths to compare with depth, which stays that of the best face axis.
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const btScalar reachA = ha[i1] * absR[i2][j] + ha[i2] * absR[i1][j];
            const btScalar reachB = hb[j1] * absR[i][j2] + hb[j2] * absR[i][j1];
            if (std::fabs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) >= reachA + reachB) return false;
        }
    }
    const btVector3 axis = faceAxis < 3 ? ra.getColumn(faceAxis) : rb.getColumn(faceAxis - 3);
    normal = axis * faceSign;
    return true;
}

class TriggerBoxAlgorithm : public btActivatingCollisionAlgorithm {
public:
    TriggerBoxAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* a,
                        const btCollisionObjectWrapper* b)
        : btActivatingCollisionAlgorithm(ci, a, b) {}
    // The manifold belongs to this algorithm from the first processCollision, which asks the
    // dispatcher for it, until it is given back here.
    ~TriggerBoxAlgorithm() override {
        if (manifold_) m_dispatcher->releaseManifold(manifold_);
    }
    void processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b, const btDispatcherInfo&,
                          btManifoldResult* out) override {
        if (!manifold_) manifold_ = m_dispatcher->getNewManifold(a->getCollisionObject(), b->getCollisionObject());
        out->setPersistentManifold(manifold_);
        // Points from the previous step are dropped, so the manifold holds one point while the
        // boxes overlap and none once they part.
        manifold_->clearManifold();
        const auto* boxA = static_cast<const btBoxShape*>(a->getCollisionShape());
        const auto* boxB = static_cast<const btBoxShape*>(b->getCollisionShape());
        btScalar depth;
        btVector3 normal;
        // The point's position is merely b's centre. What matters is its distance: depth is
        // positive on success, so -depth passes the below-zero test in collectTriggers().
        if (boxesOverlap(a->getWorldTransform(), boxA->getHalfExtentsWithMargin(), b->getWorldTransform(),
                         boxB->getHalfExtentsWithMargin(), depth, normal))
            out->addContactPoint(normal, b->getWorldTransform().getOrigin(), -depth);
    }
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        // A fraction of 1 means no impact before the end of the step, so this pair never shortens
        // a body's motion.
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
    // Both shapes must be boxes, because processCollision casts them to btBoxShape unchecked.
    // Other shapes, pairs without a trigger and other query types go to Bullet's own lookup.
    if (queryType == BT_CONTACT_POINT_ALGORITHMS && a->getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE &&
        b->getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE &&
        (isTriggerObject(a->getCollisionObject()) || isTriggerObject(b->getCollisionObject()))) {
        btCollisionAlgorithmConstructionInfo ci(this, -1);
        // The memory comes from the dispatcher's allocator, since Bullet destroys an algorithm in
        // place and returns its memory to the dispatcher.
        void* memory = allocateCollisionAlgorithm(sizeof(TriggerBoxAlgorithm));
        return new (memory) TriggerBoxAlgorithm(ci, a, b);
    }
    return btCollisionDispatcher::findAlgorithm(a, b, shared, queryType);
}

}  // namespace engine
