/*
 * Finds the nearest shape along a segment, solving boxes and spheres exactly and leaving other
 * shapes to Bullet's own test. castRay lets the broadphase choose candidates, while
 * RayRegion::cast goes through a list gathered earlier; both feed the same Visitor. The visitor
 * asks the filter about each shape, tests it, and shrinks the best fraction so that later shapes
 * must be nearer. Distances are fractions of the segment throughout, from 0 at the start to 1 at
 * the end.
 */
#include "engine/physics/ray_cast.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Ray o + t·d (t in 0..limit) against the box ±h, in the box's frame.
bool rayBox(const btVector3& o, const btVector3& d, const btVector3& h, btScalar limit, btScalar& t, btVector3& n) {
    // Clips the ray against one pair of faces at a time; near is the latest entry and far the
    // earliest exit. With h = 1, o.x = -5 and d.x = 10 the x faces are crossed at 0.4 and 0.6, so
    // the hit is at t = 0.4 with normal -1 on x.
    btScalar near = 0, far = limit;
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        // Parallel to these faces: the ray is between them for its whole length or never, and
        // dividing by d would blow up.
        if (std::fabs(d[i]) < 1e-12f) {
            if (o[i] < -h[i] || o[i] > h[i]) return false;
            continue;
        }
        btScalar t1 = (-h[i] - o[i]) / d[i], t2 = (h[i] - o[i]) / d[i];
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > near) {
            near = t1;
            axis = i;
        }
        far = std::min(far, t2);
        if (near > far) return false;
    }
    // The axis is set only by an entry later than 0, so a start exactly on a face counts as inside
    // too.
    if (axis < 0) return false;  // started inside
    t = near;
    n = btVector3(0, 0, 0);
    n[axis] = d[axis] > 0 ? -1 : 1;
    return true;
}

bool raySphere(const btVector3& o, const btVector3& d, btScalar r, btScalar limit, btScalar& t, btVector3& n) {
    // Solves |o + t·d|² = r² for the smaller root. With o.x = -5, d.x = 10 and r = 1, a = 100, b =
    // -100 and c = 24; disc is 400 and t = (100 - 20) / 200 = 0.4.
    btScalar a = d.dot(d), b = 2 * o.dot(d), c = o.dot(o) - r * r;
    if (c < 0 || a <= 0) return false;  // started inside
    btScalar disc = b * b - 4 * a * c;
    if (disc < 0) return false;
    t = (-b - std::sqrt(disc)) / (2 * a);
    if (t < 0 || t > limit) return false;
    n = (o + d * t) / r;
    return true;
}

// One convex shape at a world pose; t is the fraction along from→to.
bool rayShape(const btCollisionObject* obj, const btCollisionShape* shape, const btTransform& pose,
              const btVector3& from, const btVector3& to, btScalar limit, btScalar& t, btVector3& n) {
    // Only the start takes the translation; the direction is just rotated. A rigid pose keeps
    // lengths, so t found in the shape's frame is the same fraction in the world.
    btTransform inv = pose.inverse();
    btVector3 o = inv * from, d = inv.getBasis() * (to - from);
    btVector3 local;
    switch (shape->getShapeType()) {
    case BOX_SHAPE_PROXYTYPE:
        if (!rayBox(o, d, static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin(), limit, t, local))
            return false;
        break;
    case SPHERE_SHAPE_PROXYTYPE:
        if (!raySphere(o, d, static_cast<const btSphereShape*>(shape)->getRadius(), limit, t, local)) return false;
        break;
    case EMPTY_SHAPE_PROXYTYPE:
        return false;
    default: {
        btCollisionWorld::ClosestRayResultCallback cb(from, to);
        // Starting from limit makes Bullet report only hits nearer than the best so far.
        cb.m_closestHitFraction = limit;
        btTransform a(btQuaternion::getIdentity(), from), b(btQuaternion::getIdentity(), to);
        btCollisionWorld::rayTestSingle(a, b, const_cast<btCollisionObject*>(obj), shape, pose, cb);
        if (!cb.hasHit()) return false;
        t = cb.m_closestHitFraction;
        // This normal is already in world space, so the case returns before the rotation below.
        n = cb.m_hitNormalWorld;
        return true;
    }
    }
    n = pose.getBasis() * local;
    return true;
}

struct Visitor : btBroadphaseRayCallback {
    Visitor(const btVector3& f, const btVector3& t, const RayFilter& a, RayResult& r)
        : from(f), to(t), accept(a), best(r) {
        // Needs from and to to differ, since a zero vector cannot be normalized; both callers
        // check this first. The fields filled here belong to Bullet's callback base and steer its
        // walk through the tree.
        btVector3 dir = (to - from).normalized();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        // As dir has length 1, this is the segment's length, the distance at which the walk stops.
        m_lambda_max = dir.dot(to - from);
    }
    bool process(const btBroadphaseProxy* proxy) override {
        auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const btCollisionShape* shape = obj->getCollisionShape();
        const btTransform& pose = obj->getWorldTransform();
        btScalar t;
        btVector3 n;
        if (shape->getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
            auto* compound = static_cast<const btCompoundShape*>(shape);
            // Each part is filtered and tested by itself, so the result can name the part that was
            // hit and a refused part does not hide the others.
            for (int i = 0; i < compound->getNumChildShapes(); ++i) {
                if (!accept(obj, i)) continue;
                if (rayShape(obj, compound->getChildShape(i), pose * compound->getChildTransform(i), from, to,
                             best.fraction, t, n))
                    take(obj, i, t, n);
            }
        } else if (accept(obj, -1) && rayShape(obj, shape, pose, from, to, best.fraction, t, n)) {
            take(obj, -1, t, n);
        }
        return true;
    }
    void take(const btCollisionObject* obj, int child, btScalar t, const btVector3& n) {
        // On a tie the first shape visited stays. The object test lets a first hit at exactly
        // fraction 1 through, which would otherwise equal the initial best and be lost.
        if (t >= best.fraction && best.object) return;
        best.fraction = t;
        best.normal = n.normalized();
        best.object = obj;
        best.child = child;
    }
    btVector3 from, to;
    const RayFilter& accept;
    RayResult& best;
};

// The box of a proxy, a centimetre larger, that a segment must meet to hit what is inside.
bool segmentMeetsBox(const btVector3& from, const btVector3& to, const btVector3& boxLo, const btVector3& boxHi) {
    // The padding keeps rounding from rejecting a segment that just grazes a box or runs along a
    // flat one; the exact shape test still decides.
    const btScalar pad = 0.01f;
    btScalar near = 0, far = 1;
    for (int i = 0; i < 3; ++i) {
        btScalar lo = boxLo[i] - pad, hi = boxHi[i] + pad, d = to[i] - from[i];
        if (std::fabs(d) < 1e-12f) {
            if (from[i] < lo || from[i] > hi) return false;
            continue;
        }
        btScalar t1 = (lo - from[i]) / d, t2 = (hi - from[i]) / d;
        if (t1 > t2) std::swap(t1, t2);
        near = std::max(near, t1);
        far = std::min(far, t2);
        if (near > far) return false;
    }
    return true;
}

struct Gatherer : btBroadphaseAabbCallback {
    std::vector<const btBroadphaseProxy*>& out;
    explicit Gatherer(std::vector<const btBroadphaseProxy*>& o) : out(o) {}
    bool process(const btBroadphaseProxy* proxy) override {
        out.push_back(proxy);
        return true;
    }
};

}  // namespace

// The list is a snapshot of raw proxy pointers. An object added or moved into the region later is
// not found until the next gather, and clear must be called before a listed object leaves the
// world.
void RayRegion::gather(btCollisionWorld& world, const btVector3& lo, const btVector3& hi) {
    lo_ = lo;
    hi_ = hi;
    proxies_.clear();
    Gatherer g(proxies_);
    world.getBroadphase()->aabbTest(lo, hi, g);
    valid_ = true;
}

bool RayRegion::contains(const btVector3& p) const {
    return p.x() >= lo_.x() && p.y() >= lo_.y() && p.z() >= lo_.z() && p.x() <= hi_.x() && p.y() <= hi_.y() &&
           p.z() <= hi_.z();
}

bool RayRegion::cast(btCollisionWorld& world, const btVector3& from, const btVector3& to, const RayFilter& accept,
                     RayResult& out) const {
    // A box is convex, so a segment with both ends inside lies wholly inside and cannot meet
    // anything the gather did not list.
    if (!valid_ || !contains(from) || !contains(to)) return castRay(world, from, to, accept, out);
    out = RayResult{};
    if ((to - from).length2() <= 0) return false;
    Visitor visitor(from, to, accept, out);
    for (const btBroadphaseProxy* proxy : proxies_)
        if (segmentMeetsBox(from, to, proxy->m_aabbMin, proxy->m_aabbMax)) visitor.process(proxy);
    return out.object != nullptr;
}

bool castRay(btCollisionWorld& world, const btVector3& from, const btVector3& to, const RayFilter& accept,
             RayResult& out) {
    // Reset even when the call fails, so a caller reusing one result never sees an earlier hit.
    out = RayResult{};
    if ((to - from).length2() <= 0) return false;
    Visitor visitor(from, to, accept, out);
    world.getBroadphase()->rayTest(from, to, visitor);
    return out.object != nullptr;
}

}  // namespace engine
