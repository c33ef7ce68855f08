#pragma once
// The look of a tractor unit, built from parts: the cab with its windows, grille, visor and
// mirrors; the frame with bumper, mudguards, steps, fuel and air tanks, exhaust stack and
// fifth wheel; the lamps the game switches; the cab's inside. Only looks: the colliders, the
// wheels' physics and the mounts stay in vehicles.cpp.
#include "apps/contentgen/mesh_builder.h"
#include "apps/contentgen/vehicles.h"

namespace contentgen {

// Where the cab sits on the frame, in the truck's own coordinates: the cab's floor.
double CabMountHeight(const TruckModel& t);

// How far above its floor the cab's own origin is: the point its sway turns it about and the
// cab view places the driver's eyes from (0.6 m above it), the middle of the cab.
double CabPivotHeight(const TruckModel& t);

// In coordinates with the origin at the middle of the cab's floor.
MeshBuilder TruckCabLook(const TruckModel& t);
// In the coordinates of an object at `origin` of the truck: frame, bumper, tanks and stack.
MeshBuilder TruckFrameLook(const TruckModel& t, V3 origin, double rearAxle, double coupling);
// The cab's inside for the inside camera, in the coordinates of an object at `origin` of the cab.
MeshBuilder CabInteriorLook(const TruckModel& t, V3 origin);

// A steering wheel's rim, spokes and boss, lying in its object's x-z plane.
MeshBuilder SteeringWheelLook(double radius);

enum class Lamp { Head, Brake, Reverse, IndicatorLeft, IndicatorRight };
// A switched lamp's lit glass, in the coordinates of an object at `origin` of the truck.
MeshBuilder TruckLampLook(const TruckModel& t, Lamp lamp, V3 origin);

}  // namespace contentgen
