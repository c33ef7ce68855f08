#pragma once
// Repair shops and fuel stations: a pair at each city's depot (before the workshop, under
// the pumps) and a fuel station beside the middle of every road, each a trigger volume with
// its RepairAndGas type and price.
#include "apps/contentgen/world.h"

namespace contentgen {

// The root object "Stations", always active so a station works in any loaded region.
Json Stations(const MapLayout& map);

}  // namespace contentgen
