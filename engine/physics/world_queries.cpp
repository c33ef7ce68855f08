// Ray and sphere queries against what is in the world after a sync.
#include <algorithm>

#include "engine/core/layers.h"
#include "engine/physics/ray_cast.h"
#include "engine/physics/records.h"

namespace engine {

namespace {

bool inMask(const Collider* c, std::uint32_t mask) {
    return LayerMask::Contains(mask, c->gameObject()->layer());
}

// Gathers the colliders that touch the probe, each listed once however many contact points it has.
struct SphereCallback : btCollisionWorld::ContactResultCallback {
    const PhysicsWorld::Impl* impl = nullptr;
    const btCollisionObject* probe = nullptr;
    std::uint32_t mask = 0;
    std::vector<Collider*> found;

    // This replaces Bullet's group and mask test: objects without a user pointer are left out, and
    // layers are checked later for each collider.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return static_cast<const btCollisionObject*>(proxy->m_clientObject)->getUserPointer() != nullptr;
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // A positive distance is a gap, which Bullet may still report when shapes are close.
        if (cp.getDistance() > 0) return 0;
        // Bullet may hand over the pair in either order.
        bool firstIsProbe = w0->getCollisionObject() == probe;
        const btCollisionObjectWrapper* other = firstIsProbe ? w1 : w0;
        // For a compound the child index comes from the wrapper if it has one, otherwise from the
        // index reported for that side.
        int child = other->m_index >= 0 ? other->m_index : (firstIsProbe ? index1 : index0);
        Collider* c = impl->colliderOf(other->getCollisionObject(), child);
        if (c && inMask(c, mask) && std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
        return 0;
    }
};

}  // namespace

bool PhysicsWorld::raycast(Vector3 origin, Vector3 direction, RaycastHit* hit, float maxDistance,
                           std::uint32_t layerMask) {
    Vector3 d = direction.normalized();
    float length = Mathf::Min(maxDistance, 1.0e5f);  // Bullet needs an end point
    // The negated comparison also refuses a length that is not a number.
    if (d == Vector3{} || !(length > 0)) return false;
    sync();
    btVector3 from = toBullet(origin), to = toBullet(origin + d * length);
    const Impl& impl = *impl_;
    RayResult r;
    // Rejected objects are passed over inside the cast, so they cannot hide a collider behind
    // them.
    bool found = castRay(impl_->world, from, to, [&](const btCollisionObject* obj, int child) {
        const Collider* c = obj->getUserPointer() ? impl.colliderOf(obj, child) : nullptr;
        return c && inMask(c, layerMask);
    }, r);
    if (!found) return false;
    if (hit) {
        // A fraction of 0.25 on a ray of length 40 gives distance 10.
        hit->distance = static_cast<float>(r.fraction) * length;
        hit->point = origin + d * hit->distance;
        hit->normal = fromBullet(r.normal);
        hit->collider = impl_->colliderOf(r.object, r.child);
    }
    return true;
}

// Syncs first so that changes made by scripts count. The probe lives on the stack and is never
// added to the world.
std::vector<Collider*> PhysicsWorld::overlapSphere(Vector3 center, float radius, std::uint32_t layerMask) {
    if (!(radius > 0)) return {};
    sync();
    btSphereShape sphere(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBullet(center)));
    SphereCallback cb;
    cb.impl = impl_.get();
    cb.probe = &probe;
    cb.mask = layerMask;
    impl_->world.contactTest(&probe, cb);
    return cb.found;
}

}  // namespace engine
