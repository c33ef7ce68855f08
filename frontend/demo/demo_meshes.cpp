/*
 * Builds the demo's shapes as lists of separate quads. Each shape works out four corners, a normal
 * and texture coordinates, and addQuad appends them and settles the winding, so callers may give
 * corners in either direction. Quads share no vertices, which keeps normals and texture
 * coordinates independent per face.
 */
#include "frontend/demo/demo_meshes.h"

#include <cmath>

namespace demo {

using engine::Vector2;
using engine::Vector3;
using frontend::MeshData;

namespace {

// Adds a quad of four corners in order around its edge, wound clockwise as seen from
// the side the normal points to.
void addQuad(MeshData& m, const Vector3 (&p)[4], Vector3 normal, const Vector2 (&uv)[4]) {
    auto base = std::uint32_t(m.vertices.size());
    for (int i = 0; i < 4; ++i) {
        m.vertices.push_back(p[i]);
        m.normals.push_back(normal);
        m.uv.push_back(uv[i]);
    }
    // The sign tells which way the corners run about the normal; the else branch swaps the last
    // two indices of each triangle to turn it round.
    bool clockwise = Vector3::Dot(Vector3::Cross(p[1] - p[0], p[2] - p[0]), normal) > 0;
    if (clockwise)
        m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    else
        m.indices.insert(m.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
}

}  // namespace

MeshData unitBox() {
    MeshData m;
    const Vector2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const Vector3 axes[3] = {Vector3::right(), Vector3::up(), Vector3::forward()};
    for (int a = 0; a < 3; ++a)
        for (float side : {1.0f, -1.0f}) {
            Vector3 n = axes[a] * side;
            // The other two axes in cyclic order span the face. Both sides use the same u and v,
            // so corners run the opposite way for side -1 and addQuad reverses those.
            Vector3 u = axes[(a + 1) % 3] * 0.5f, v = axes[(a + 2) % 3] * 0.5f;
            Vector3 c = n * 0.5f;
            const Vector3 p[4] = {c - u - v, c + u - v, c + u + v, c - u + v};
            addQuad(m, p, n, uv);
        }
    return m;
}

MeshData groundSquare(float size, float uvRepeat) {
    MeshData m;
    float h = size * 0.5f;
    const Vector3 p[4] = {{-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h}};
    const Vector2 uv[4] = {{0, 0}, {uvRepeat, 0}, {uvRepeat, uvRepeat}, {0, uvRepeat}};
    addQuad(m, p, Vector3::up(), uv);
    return m;
}

Vector3 roadCentre(float z) { return {28.0f * std::sin(z / 90.0f), 0.02f, z}; }

MeshData roadRibbon(float length, float width, float step) {
    MeshData m;
    float travelled = 0;
    // A step of zero or less would never reach length. The last segment may run past it.
    for (float z = -40; z < length; z += step) {
        Vector3 a = roadCentre(z), b = roadCentre(z + step);
        // The direction is estimated from a point 0.1 further along. Both ends use the same
        // formula, so neighbouring segments meet without gaps in bends.
        Vector3 dirA = (roadCentre(z + 0.1f) - a).normalized(), dirB = (roadCentre(z + step + 0.1f) - b).normalized();
        Vector3 sideA = Vector3::Cross(Vector3::up(), dirA) * (width * 0.5f);
        Vector3 sideB = Vector3::Cross(Vector3::up(), dirB) * (width * 0.5f);
        float segment = Vector3::Distance(a, b);
        const Vector3 p[4] = {a - sideA, a + sideA, b + sideB, b - sideB};
        // Dividing by width keeps the texture square: on a road 9 wide it repeats every 9 units
        // travelled.
        const Vector2 uv[4] = {{0, travelled / width}, {1, travelled / width}, {1, (travelled + segment) / width},
                               {0, (travelled + segment) / width}};
        addQuad(m, p, Vector3::up(), uv);
        travelled += segment;
    }
    return m;
}

}  // namespace demo
