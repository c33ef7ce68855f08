#pragma once
// Rays through the world that meet boxes and spheres exactly. Bullet's general ray test
// misses a big box's face by up to a centimetre, which shakes a suspension resting on it.
// A ray that starts inside a shape does not hit it. Internal to engine/physics.
#include <btBulletDynamicsCommon.h>

#include <functional>
#include <vector>

namespace engine {

struct RayResult {
    btScalar fraction = 1;  // of the way from the start to the end
    btVector3 normal{0, 1, 0};
    const btCollisionObject* object = nullptr;
    int child = -1;  // the part of a compound that was hit
};

// accept(object, child) says whether a shape may be hit (child -1 for a plain object).
using RayFilter = std::function<bool(const btCollisionObject*, int)>;

bool castRay(btCollisionWorld& world, const btVector3& from, const btVector3& to, const RayFilter& accept,
             RayResult& out);

// Rays cast many times in one place (a vehicle's wheels in a substep) look the broadphase up
// once: the objects whose boxes meet a region, kept in the order a ray test walks them, so a
// ray inside the region meets the same objects in the same order and ties go the same way.
class RayRegion {
public:
    void gather(btCollisionWorld& world, const btVector3& lo, const btVector3& hi);
    void clear() { valid_ = false; }
    // As castRay; a ray that leaves the region is cast through the whole world.
    bool cast(btCollisionWorld& world, const btVector3& from, const btVector3& to, const RayFilter& accept,
              RayResult& out) const;

private:
    bool contains(const btVector3& p) const;
    bool valid_ = false;
    btVector3 lo_, hi_;
    std::vector<const btBroadphaseProxy*> proxies_;
};

}  // namespace engine
