#pragma once
// Shapes for the front-end demo: a unit box, a ground square and a curving road ribbon.
#include "frontend/gl/mesh_cache.h"

namespace demo {

frontend::MeshData unitBox();  // 1 m cube centred on the origin
frontend::MeshData groundSquare(float size, float uvRepeat);
// The road's centre line at distance z along it.
engine::Vector3 roadCentre(float z);
frontend::MeshData roadRibbon(float length, float width, float step);

}  // namespace demo
