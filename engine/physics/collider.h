#pragma once
// Collision shapes. A collider under a Rigidbody (on its object or a child) is part of that
// body; one without a body is static. A trigger reports overlaps instead of colliding.
#include "engine/core/component.h"
#include "engine/math/bounds.h"

namespace engine {

class Rigidbody;
struct ColliderRecord;

// The shape of a collider in its object's frame with the object's scale applied.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule };
    Kind kind = Kind::Box;
    Vector3 center;       // offset from the object's origin
    Vector3 halfExtents;  // box
    float radius = 0;     // sphere, capsule
    float halfHeight = 0; // capsule: half the length of its straight part
    int axis = 1;         // capsule: 0 x, 1 y, 2 z
    bool operator==(const ColliderShape&) const = default;
};

class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger = false;

    // The world-space box around the collider, from its transform (also when not simulated).
    Bounds bounds() const;
    // The body this collider belongs to: the nearest Rigidbody on this object or a parent.
    Rigidbody* attachedRigidbody() const;
    ColliderShape shape() const;
    // The shape for a given world scale of the object (the physics caches the scale).
    virtual ColliderShape shapeAt(Vector3 lossyScale) const = 0;

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    ColliderRecord* record_ = nullptr;
};

class BoxCollider : public Collider {
public:
    Vector3 center;
    Vector3 size{1, 1, 1};
    ColliderShape shapeAt(Vector3 lossyScale) const override;
    void Fields(FieldVisitor& v) override;
};

class SphereCollider : public Collider {
public:
    Vector3 center;
    float radius = 0.5f;
    ColliderShape shapeAt(Vector3 lossyScale) const override;
    void Fields(FieldVisitor& v) override;
};

// A capsule along one local axis; height is its full length, caps included.
class CapsuleCollider : public Collider {
public:
    Vector3 center;
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;  // 0 x, 1 y, 2 z
    ColliderShape shapeAt(Vector3 lossyScale) const override;
    void Fields(FieldVisitor& v) override;
};

}  // namespace engine
