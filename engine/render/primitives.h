#pragma once
// Generated meshes for boxes, cylinders, ramps, ground planes and road ribbons, each centred
// on the origin (a road follows its points). Each replaces what the mesh held.
#include <vector>

#include "engine/render/mesh.h"

namespace engine {

void BuildBox(Mesh& mesh, Vector3 size);
// Upright along y, with caps.
void BuildCylinder(Mesh& mesh, float radius, float height, int segments);
// A ramp: a box whose top slopes from the bottom at -z up to full height at +z.
void BuildWedge(Mesh& mesh, Vector3 size);
// A flat rectangle of size.x by size.z facing +y.
void BuildPlane(Mesh& mesh, Vector3 size);
// A flat ribbon of the given width along a polyline, facing up; v runs along the road in
// units of its width, so a square texture repeats without stretching.
void BuildRoad(Mesh& mesh, const std::vector<Vector3>& points, float width);

}  // namespace engine
