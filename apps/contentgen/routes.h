#pragma once
// The route library "Navigation" that route guidance lays a job's route from: a way out of
// every city (from the trailer's spawn point to the city's middle, where its roads meet),
// a way into every city (from the middle to its delivery bay), and a piece for each road in
// each direction, along the road's bends on the lane the truck drives, naming every trip
// whose shortest road path runs along it. Control points are written in the route object's
// frame (Euler 180, 0, 0 at (0, -2, 0)) and hang 3 m above the road, where the roadside
// rescue drops the truck from.
#include <map>
#include <string>
#include <vector>

#include "apps/contentgen/world.h"

namespace contentgen {

void AddRouteLibrary(const MapLayout& map, std::map<std::string, Json>& files);

// The driven lane of a road in world coordinates, city middle to city middle: forward runs
// from its first city to its second on the right of the road, backward the other way.
std::vector<V3> RoadLaneLine(const MapLayout& map, const Road& road, bool forward);

}  // namespace contentgen
