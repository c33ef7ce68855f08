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

// In the cab's own coordinates: origin at the middle of its floor, so the cab's sway tilts it
// on its mounts instead of swinging it about its middle.
MeshBuilder TruckCabLook(const TruckModel& t);
// In the coordinates of an object at `origin` of the truck: frame, bumper, tanks and stack.
MeshBuilder TruckFrameLook(const TruckModel& t, V3 origin, double rearAxle, double coupling);
// The cab's inside for the inside camera, in the coordinates of an object at `origin` of the cab.
MeshBuilder CabInteriorLook(const TruckModel& t, V3 origin);

enum class Lamp { Head, Brake, Reverse, IndicatorLeft, IndicatorRight };
// A switched lamp's lit glass, in the coordinates of an object at `origin` of the truck.
MeshBuilder TruckLampLook(const TruckModel& t, Lamp lamp, V3 origin);

}  // namespace contentgen
