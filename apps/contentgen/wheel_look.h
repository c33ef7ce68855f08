#pragma once
// Wheels of trucks, trailers and cars: a tyre with rounded shoulders, a rim set into it and
// a hub, as one shared mesh per size, lying along x with the rim's face towards +x.
#include <string>

#include "apps/contentgen/mesh_builder.h"

namespace contentgen {

MeshBuilder WheelLook(double radius, double width, const std::string& rim = "Vehicles/Rim");
// The asset path of that wheel's shared mesh; the first call makes it.
std::string WheelMesh(double radius, double width, const std::string& rim = "Vehicles/Rim");
// The object "Tyre" under a wheel model: the shared wheel turned so its rim faces outwards.
Json TyreObject(double radius, double width, bool leftSide, const std::string& rim = "Vehicles/Rim");

}  // namespace contentgen
