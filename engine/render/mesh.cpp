#include "engine/render/mesh.h"

#include "engine/content/content_error.h"
#include "engine/core/registry.h"
#include "engine/render/primitives.h"

namespace engine {

void Mesh::Clear() {
    vertices.clear();
    normals.clear();
    uv.clear();
    triangles.clear();
    bounds = {};
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds = {};
        return;
    }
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
}

void Mesh::OnLoaded() {
    if (shape == "box") BuildBox(*this, size);
    else if (shape == "cylinder") BuildCylinder(*this, radius, height, segments);
    else if (shape == "wedge") BuildWedge(*this, size);
    else if (shape == "plane") BuildPlane(*this, size);
    else if (shape == "road") BuildRoad(*this, points, width);
    else if (!shape.empty())
        throw ContentError("unknown shape '" + shape + "' (box, cylinder, wedge, plane or road)");
}

LH_REGISTER_ASSET(Mesh);

}  // namespace engine
