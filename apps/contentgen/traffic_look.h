#pragma once
// The look of traffic: saloons, hatchbacks, vans and lorries with their windows, lamps and
// wheels, in the coordinates of the car's "Chassis" object at `origin` (the car's ground is 0).
#include "apps/contentgen/mesh_builder.h"
#include "apps/contentgen/traffic.h"

namespace contentgen {

MeshBuilder TrafficCarLook(const TrafficModel& car, const std::string& paint, V3 origin);
// A lorry's trailer box on its wheels, in the coordinates of its "Chassis" at `origin`.
MeshBuilder TrafficTrailerLook(double length, V3 origin);

}  // namespace contentgen
