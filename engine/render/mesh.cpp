/*
 * Holds triangle data and completes it after loading. Fields exchanges the description, then
 * OnLoaded builds the named shape or keeps the given vertices and computes their bounds. Code that
 * edits vertices later must call RecalculateBounds itself.
 */
#include "engine/render/mesh.h"

#include <algorithm>

#include "engine/content/content_error.h"
#include "engine/core/registry.h"
#include "engine/render/primitives.h"

namespace engine {

// The shape's description stays: BuildRoad reads points by reference from this same mesh after
// clearing it.
void Mesh::Clear() {
    vertices.clear();
    normals.clear();
    uv.clear();
    triangles.clear();
    subMeshes.clear();
    bounds = {};
}

Mesh::SubMesh Mesh::subMesh(int i) const {
    const int whole = static_cast<int>(triangles.size()) / 3 * 3;
    if (subMeshes.empty()) return i == 0 ? SubMesh{0, whole} : SubMesh{};
    if (i < 0 || i >= static_cast<int>(subMeshes.size())) return {};
    const SubMesh& s = subMeshes[static_cast<std::size_t>(i)];
    // Start and count are rounded down to multiples of three, then clamped to the list: start 4
    // and count 8 become 3 and 6.
    int start = std::clamp(s.indexStart / 3 * 3, 0, whole);
    int end = std::clamp(start + s.indexCount / 3 * 3, start, whole);
    return {start, end - start};
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds = {};
        return;
    }
    // Starting from the first vertex, not from an empty box at the origin, keeps the origin out of
    // the bounds of a mesh that lies elsewhere.
    bounds = {vertices.front(), {}};
    for (Vector3 p : vertices) bounds.Encapsulate(p);
}

void Mesh::Fields(FieldVisitor& v) {
    v("shape", shape);
    v("size", size);
    v("radius", radius);
    v("height", height);
    v("segments", segments);
    v("points", points);
    v("width", width);
    v("subMeshes", subMeshes);
    // Only meshes given vertex by vertex carry them in content; a shape is rebuilt on load.
    if (shape.empty()) {
        v("vertices", vertices);
        v("normals", normals);
        v("uv", uv);
        v("triangles", triangles);
    }
}

void Mesh::OnLoaded() {
    // Building a shape starts the mesh afresh; the runs content gave apply to what it builds.
    std::vector<SubMesh> runs = subMeshes;
    if (shape == "box") BuildBox(*this, size);
    else if (shape == "cylinder") BuildCylinder(*this, radius, height, segments);
    else if (shape == "wedge") BuildWedge(*this, size);
    else if (shape == "plane") BuildPlane(*this, size);
    else if (shape == "road") BuildRoad(*this, points, width);
    else if (!shape.empty())
        throw ContentError("unknown shape '" + shape + "' (box, cylinder, wedge, plane or road)");
    else RecalculateBounds();
    subMeshes = std::move(runs);
}

LH_REGISTER_ASSET(Mesh);

}  // namespace engine
