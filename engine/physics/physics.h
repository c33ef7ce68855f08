#pragma once
// Scene queries and project-wide physics settings, as behaviours call them.
#include <cstdint>
#include <vector>

#include "engine/math/mathf.h"
#include "engine/physics/collision.h"

namespace engine {

class Physics {
public:
    static constexpr std::uint32_t AllLayers = 0xffffffffu;
    static constexpr std::uint32_t DefaultRaycastLayers = ~(1u << 2);  // all but "Ignore Raycast"

    // The nearest collider (triggers included) along the ray within maxDistance.
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                        std::uint32_t layerMask = DefaultRaycastLayers);
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
                        std::uint32_t layerMask = DefaultRaycastLayers);
    // Every collider (triggers included) that touches or lies inside the sphere.
    static std::vector<Collider*> OverlapSphere(Vector3 center, float radius, std::uint32_t layerMask = AllLayers);

    // The layer collision matrix: bodies on ignoring layers pass through each other and
    // their trigger volumes do not report each other.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);

    static Vector3 gravity();
    static void setGravity(Vector3 g);
};

}  // namespace engine
