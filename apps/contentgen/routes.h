#pragma once
// The route library "Navigation" that route guidance lays a job's route from: a way out of
// every city (from the trailer's spawn point to the city's centre, where its roads meet),
// a way into every city (from the centre to its delivery bay), and a piece for each road in
// each direction on the lane the truck drives, naming every trip whose shortest road path
// runs along it. Control points are written in the route object's frame (Euler 180, 0, 0 at
// (0, -2, 0)) and hang 3 m above the road, where the roadside rescue drops the truck from.
#include <map>
#include <string>

#include "apps/contentgen/world.h"

namespace contentgen {

void AddRouteLibrary(const MapLayout& map, std::map<std::string, Json>& files);

// The centre line of a road as the map lays it, from its first city to its second.
std::vector<V3> RoadCentreLine(const MapLayout& map, const Road& road);

}  // namespace contentgen
