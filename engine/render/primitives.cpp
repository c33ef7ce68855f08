/*
 * Builds each shape by clearing the mesh, appending vertices and triangles, and computing the
 * bounds last, when the vertices are complete. The builders work through shared helpers, and the
 * triangle helper settles the winding from a normal, so corners may be given in either direction.
 * Faces that meet at a hard edge have their own vertices there, since a vertex carries just one
 * normal.
 */
#include "engine/render/primitives.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Adds a triangle wound clockwise seen from the side n points to.
void triangle(Mesh& m, int a, int b, int c, Vector3 n) {
    auto at = [&](int i) { return m.vertices[static_cast<std::size_t>(i)]; };
    // A negative dot product means the winding faces away from n, and swapping two corners turns
    // it. Corners (0,0,0), (1,0,0), (0,0,1) have the cross product (0,-1,0), so with n up they are
    // swapped. The vertices must already be in the mesh.
    if (Vector3::Dot(Vector3::Cross(at(b) - at(a), at(c) - at(a)), n) < 0) std::swap(b, c);
    m.triangles.insert(m.triangles.end(), {a, b, c});
}

// The three arrays grow together, so the returned index is valid in each of them.
int vertex(Mesh& m, Vector3 p, Vector3 n, Vector2 uv) {
    m.vertices.push_back(p);
    m.normals.push_back(n);
    m.uv.push_back(uv);
    return static_cast<int>(m.vertices.size()) - 1;
}

// A flat four-cornered face, corners in order around it.
void quad(Mesh& m, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 n) {
    int i = vertex(m, a, n, {0, 0});
    vertex(m, b, n, {1, 0});
    vertex(m, c, n, {1, 1});
    vertex(m, d, n, {0, 1});
    triangle(m, i, i + 1, i + 2, n);
    triangle(m, i, i + 2, i + 3, n);
}

void finish(Mesh& m) { m.RecalculateBounds(); }

}  // namespace

void BuildBox(Mesh& m, Vector3 size) {
    m.Clear();
    Vector3 h = size * 0.5f;
    for (int axis = 0; axis < 3; ++axis)
        for (float side : {1.0f, -1.0f}) {
            Vector3 n, u, v;
            n[axis] = side;
            u[(axis + 1) % 3] = 1;
            v[(axis + 2) % 3] = 1;
            // c is the middle of the face, du and dv reach from it to the edges. Six faces of four
            // corners make 24 vertices.
            Vector3 c = Vector3::Scale(n, h), du = Vector3::Scale(u, h), dv = Vector3::Scale(v, h);
            quad(m, c - du - dv, c + du - dv, c + du + dv, c - du + dv, n);
        }
    finish(m);
}

void BuildCylinder(Mesh& m, float radius, float height, int segments) {
    m.Clear();
    // Fewer than three sides would enclose no space.
    segments = std::max(segments, 3);
    float hy = height * 0.5f;
    auto dir = [&](int i) {
        float a = 2.0f * Mathf::PI * static_cast<float>(i) / static_cast<float>(segments);
        return Vector3{std::cos(a), 0, std::sin(a)};
    };
    // The last column repeats the first one's place with u 1 instead of 0, so the texture closes
    // at the seam: 16 segments need 17 columns.
    for (int i = 0; i <= segments; ++i) {
        float u = static_cast<float>(i) / static_cast<float>(segments);
        Vector3 d = dir(i);
        vertex(m, d * radius + Vector3{0, -hy, 0}, d, {u, 0});
        vertex(m, d * radius + Vector3{0, hy, 0}, d, {u, 1});
    }
    for (int i = 0; i < segments; ++i) {
        int b = 2 * i;
        // The direction midway between both edges serves only to choose the winding; the vertices
        // keep their own radial normals, which shade the side as round.
        Vector3 n = (dir(i) + dir(i + 1)).normalized();
        triangle(m, b, b + 1, b + 3, n);
        triangle(m, b, b + 3, b + 2, n);
    }
    // The caps need their own rim vertices, because their normals point along y. Rim point i sits
    // at centre + 1 + i.
    for (float side : {1.0f, -1.0f}) {
        Vector3 n{0, side, 0};
        int centre = vertex(m, {0, side * hy, 0}, n, {0.5f, 0.5f});
        for (int i = 0; i <= segments; ++i) {
            Vector3 d = dir(i);
            vertex(m, d * radius + Vector3{0, side * hy, 0}, n, {0.5f + d.x * 0.5f, 0.5f + d.z * 0.5f});
        }
        for (int i = 0; i < segments; ++i) triangle(m, centre, centre + 1 + i, centre + 2 + i, n);
    }
    finish(m);
}

void BuildWedge(Mesh& m, Vector3 size) {
    m.Clear();
    Vector3 h = size * 0.5f;
    Vector3 frontL{-h.x, -h.y, -h.z}, frontR{h.x, -h.y, -h.z};
    Vector3 backL{-h.x, -h.y, h.z}, backR{h.x, -h.y, h.z};
    Vector3 topL{-h.x, h.y, h.z}, topR{h.x, h.y, h.z};
    quad(m, frontL, frontR, backR, backL, Vector3::down());
    quad(m, backL, backR, topR, topL, Vector3::forward());
    // At right angles to the slope, which runs along (0, size.y, size.z): size 2, 1, 4 gives (0,
    // 4, -1) before normalizing.
    quad(m, frontL, frontR, topR, topL, Vector3{0, size.z, -size.y}.normalized());
    for (float side : {-1.0f, 1.0f}) {
        Vector3 n{side, 0, 0};
        Vector3 a = side < 0 ? frontL : frontR, b = side < 0 ? backL : backR, c = side < 0 ? topL : topR;
        int i = vertex(m, a, n, {0, 0});
        vertex(m, b, n, {1, 0});
        vertex(m, c, n, {1, 1});
        triangle(m, i, i + 1, i + 2, n);
    }
    finish(m);
}

void BuildPlane(Mesh& m, Vector3 size) {
    m.Clear();
    float hx = size.x * 0.5f, hz = size.z * 0.5f;
    quad(m, {-hx, 0, -hz}, {hx, 0, -hz}, {hx, 0, hz}, {-hx, 0, hz}, Vector3::up());
    finish(m);
}

void BuildRoad(Mesh& m, const std::vector<Vector3>& input, float width) {
    m.Clear();
    std::vector<Vector3> pts;
    // Points that nearly coincide with the last one kept are dropped, as a piece without length
    // has no direction.
    for (Vector3 p : input)
        if (pts.empty() || Vector3::Distance(pts.back(), p) > 1e-4f) pts.push_back(p);
    // Written as a negation so that a NaN width also ends in an empty mesh.
    if (pts.size() < 2 || !(width > 0)) {
        finish(m);
        return;
    }
    // Directions ignore height, so the road stays level from side to side on a slope.
    auto flat = [](Vector3 d) { return Vector3{d.x, 0, d.z}.normalized(); };
    float along = 0;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        Vector3 in = i > 0 ? flat(pts[i] - pts[i - 1]) : flat(pts[1] - pts[0]);
        Vector3 out = i + 1 < pts.size() ? flat(pts[i + 1] - pts[i]) : in;
        Vector3 d = (in + out).normalized();
        if (d.sqrMagnitude() < 0.5f) d = in;  // a full turn back: square end
        // Widen the joint so both pieces keep their width through the bend.
        float miter = 1.0f / std::max(Vector3::Dot(d, in), 0.5f);
        // A right-angle bend has a dot product of about 0.71 and widens the joint 1.41 times. The
        // floor of 0.5 limits this to twice the width, reached at a turn of 120 degrees.
        Vector3 right = Vector3{d.z, 0, -d.x} * (width * 0.5f * miter);
        if (i > 0) along += Vector3::Distance(pts[i], pts[i - 1]);
        // The length so far, measured with height, in road widths: 50 along a road 7 wide gives
        // about 7.14.
        float v = along / width;
        vertex(m, pts[i] - right, Vector3::up(), {0, v});
        vertex(m, pts[i] + right, Vector3::up(), {1, v});
    }
    for (int i = 0; i + 1 < static_cast<int>(pts.size()); ++i) {
        // Each point added a left and a right vertex, so point i owns 2i and 2i + 1.
        int l = 2 * i, r = l + 1;
        triangle(m, l, l + 2, l + 3, Vector3::up());
        triangle(m, l, l + 3, r, Vector3::up());
    }
    finish(m);
}

}  // namespace engine
