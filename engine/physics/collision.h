#pragma once
// What physics tells behaviours about contacts and what queries return.
#include <vector>

#include "engine/math/vector.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
    Vector3 point;
    Vector3 normal;  // points from the other collider toward this one
    float separation = 0;  // negative while the two overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// Handed to OnCollisionEnter; the pointers are valid during the call.
struct Collision {
    Collider* collider = nullptr;      // the collider that was hit
    GameObject* gameObject = nullptr;  // that collider's object
    Rigidbody* rigidbody = nullptr;    // its body, null for static geometry
    // The other body's velocity relative to this one just before they touched.
    Vector3 relativeVelocity;
    std::vector<ContactPoint> contacts;
    Transform* transform() const;
};

struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0;
    Collider* collider = nullptr;
    Rigidbody* rigidbody() const;
    Transform* transform() const;
};

}  // namespace engine
