#pragma once
// World boxes of meshes and the view frustum test that keeps off-screen objects out of the
// draw list.
#include <array>

#include "engine/math/bounds.h"
#include "engine/math/matrix.h"

namespace frontend {

// The box around a transformed box (grows with rotation, never misses a corner).
engine::Bounds transformBounds(const engine::Bounds& local, const engine::Matrix4x4& model);

class Frustum {
public:
    // Planes of the clip volume -w <= x, y, z <= w of a view-projection matrix.
    static Frustum FromViewProjection(const engine::Matrix4x4& viewProjection);
    // False only when the box lies wholly outside one plane; a box that straddles a
    // corner may be reported visible, which merely costs a draw.
    bool intersects(const engine::Bounds& box) const;

private:
    struct Plane {
        engine::Vector3 normal;
        float distance;
    };
    std::array<Plane, 6> planes_{};
};

}  // namespace frontend
