#pragma once
// The look of each trailer by its kind: curtain sides with straps, the reefer with its
// cooling unit, tanks as lathed cylinders, the container on a skeletal chassis, flatbeds and
// low-loaders with their loads; the running gear, landing legs, guards and lamps they share.
#include "apps/contentgen/mesh_builder.h"
#include "apps/contentgen/vehicles.h"

namespace contentgen {

// In the coordinates of an object at `origin` of the trailer; deckY is the deck's top.
MeshBuilder TrailerBodyLook(const TrailerModel& t, V3 origin, double deckY);
// The switched lamps at the back, as for trucks: "Brake", "Reverse", "IndicatorLeft", "IndicatorRight".
MeshBuilder TrailerLampLook(const TrailerModel& t, const std::string& lamp, double deckY);

}  // namespace contentgen
