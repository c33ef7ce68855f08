/*
 * Moves boxes into another space and tests them against a view frustum. transformBounds gives an
 * axis-aligned box around the transformed one, and a Frustum holds six planes taken from a
 * view-projection matrix, which intersects checks in turn.
 */
#include "frontend/render/bounds.h"

#include <cmath>

namespace frontend {

using engine::Vector3;

engine::Bounds transformBounds(const engine::Bounds& local, const engine::Matrix4x4& m) {
    Vector3 center = m.MultiplyPoint3x4(local.center);
    Vector3 e = local.extents();
    Vector3 extents;
    // Absolute values give the furthest reach on each axis: unit extents turned 45 degrees about z
    // become about 1.41 in x and y.
    for (int row = 0; row < 3; ++row)
        extents[row] = std::fabs(m.at(row, 0)) * e.x + std::fabs(m.at(row, 1)) * e.y + std::fabs(m.at(row, 2)) * e.z;
    return {center, extents * 2.0f};
}

Frustum Frustum::FromViewProjection(const engine::Matrix4x4& m) {
    Frustum f;
    auto row = [&](int r) { return std::array<float, 4>{m.at(r, 0), m.at(r, 1), m.at(r, 2), m.at(r, 3)}; };
    auto w = row(3);
    int i = 0;
    for (int axis = 0; axis < 3; ++axis) {
        auto a = row(axis);
        for (float sign : {1.0f, -1.0f}) {
            // Clip space keeps -w <= x <= w, so row w plus or minus an axis row gives a plane
            // whose normal points inwards.
            Vector3 n{w[0] + sign * a[0], w[1] + sign * a[1], w[2] + sign * a[2]};
            float d = w[3] + sign * a[3];
            float length = n.magnitude();
            if (length > 0) {
                n /= length;
                d /= length;
            }
            f.planes_[i++] = {n, d};
        }
    }
    return f;
}

bool Frustum::intersects(const engine::Bounds& box) const {
    Vector3 c = box.center;
    Vector3 e = box.extents();
    for (const Plane& p : planes_) {
        float reach = std::fabs(p.normal.x) * e.x + std::fabs(p.normal.y) * e.y + std::fabs(p.normal.z) * e.z;
        // With normal (1, 0, 0), distance 0 and reach 2, a centre at x = -3 is wholly outside,
        // while -1 still overlaps.
        if (Vector3::Dot(p.normal, c) + p.distance < -reach) return false;
    }
    return true;
}

}  // namespace frontend
