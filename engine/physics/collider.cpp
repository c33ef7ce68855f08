/*
 * Turns collider settings and the object's transform into scaled shapes and world-space boxes, and
 * tells PhysicsWorld when a collider comes or goes. Enabling adds it; disabling and destruction
 * both detach it. Each concrete type supplies shapeAt, which shape() calls with the current world
 * scale and bounds() then rotates and moves into place.
 */
#include "engine/physics/collider.h"

#include <cmath>

#include "engine/core/registry.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {

namespace {
float largest(Vector3 v) { return Mathf::Max(std::fabs(v.x), Mathf::Max(std::fabs(v.y), std::fabs(v.z))); }
Vector3 absolute(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
}  // namespace

Collider::~Collider() { PhysicsWorld::detach(this, false); }

void Collider::Fields(FieldVisitor& v) {
    Component::Fields(v);
    v("isTrigger", isTrigger);
}

void Collider::OnEnable() { PhysicsWorld::get().add(this); }

void Collider::OnDisable() { PhysicsWorld::detach(this, true); }

Rigidbody* Collider::attachedRigidbody() const { return GetComponentInParent<Rigidbody>(); }

ColliderShape Collider::shape() const { return shapeAt(transform()->lossyScale()); }

Bounds Collider::bounds() const {
    ColliderShape s = shape();
    Quaternion rot = transform()->rotation();
    // The centre already includes the scale, so only rotation and position are applied; a full
    // point transform would scale it twice.
    Vector3 center = transform()->position() + rot * s.center;
    Vector3 extents;
    switch (s.kind) {
    case ColliderShape::Kind::Box:
        // Each world axis gathers the projections of the rotated box axes.
        for (int axis = 0; axis < 3; ++axis) {
            Vector3 local;
            local[axis] = s.halfExtents[axis];
            // Absolute values make the contributions add up: a unit cube turned 45 degrees about y
            // reaches 0.354 + 0.354 = 0.707 along x.
            extents += absolute(rot * local);
        }
        break;
    case ColliderShape::Kind::Sphere:
        extents = {s.radius, s.radius, s.radius};
        break;
    case ColliderShape::Kind::Capsule: {
        Vector3 along;
        along[s.axis] = s.halfHeight;
        // A capsule is a sphere swept along a segment: take the reach of the segment's end, then
        // add the radius on every axis.
        extents = absolute(rot * along) + Vector3{s.radius, s.radius, s.radius};
        break;
    }
    }
    return Bounds(center, extents * 2.0f);
}

ColliderShape BoxCollider::shapeAt(Vector3 scale) const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    // The centre keeps the sign of the scale so that mirroring moves it across, while the half
    // extents must stay positive. With scale -2, a centre at 1 goes to -2 and a size of 1 gives a
    // half extent of 1.
    s.center = Vector3::Scale(center, scale);
    s.halfExtents = absolute(Vector3::Scale(size, scale)) * 0.5f;
    return s;
}

void BoxCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    v("center", center);
    v("size", size);
}

ColliderShape SphereCollider::shapeAt(Vector3 scale) const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.center = Vector3::Scale(center, scale);
    // A sphere cannot become an ellipsoid, so uneven scale uses its largest axis: radius 0.5 at
    // scale (1, 2, 3) becomes 1.5.
    s.radius = std::fabs(radius) * largest(scale);
    return s;
}

void SphereCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    v("center", center);
    v("radius", radius);
}

ColliderShape CapsuleCollider::shapeAt(Vector3 lossyScale) const {
    Vector3 scale = absolute(lossyScale);
    // direction is a plain int used below as a component index, so force it into 0..2.
    int axis = Mathf::Clamp(direction, 0, 2);
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.axis = axis;
    s.center = Vector3::Scale(center, lossyScale);
    float across = 0;
    // The radius follows the larger of the two scales across the capsule's axis.
    for (int i = 0; i < 3; ++i)
        if (i != axis) across = Mathf::Max(across, scale[i]);
    s.radius = std::fabs(radius) * across;
    // Removes the cap from half the full height: height 2 and radius 0.5 leave 0.5. A capsule
    // shorter than its caps stops at 0 and acts as a sphere.
    s.halfHeight = Mathf::Max(0.0f, std::fabs(height) * scale[axis] * 0.5f - s.radius);
    return s;
}

void CapsuleCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    v("center", center);
    v("radius", radius);
    v("height", height);
    v("direction", direction);
}

LH_REGISTER_COMPONENT(BoxCollider, t) {}
LH_REGISTER_COMPONENT(SphereCollider, t) {}
LH_REGISTER_COMPONENT(CapsuleCollider, t) {}

}  // namespace engine
