#pragma once
// The land a road crosses: how high the road runs along its course (gentle grades, level at
// the cities, at its tunnel and at its fuel station), the embankment falling from its verges
// to the level country, and the simple colliders that carry wheels on both. All in the road
// region's frame (the road runs along +z), heights in metres over the level country.
#include <vector>

#include "apps/contentgen/parts.h"
#include "apps/contentgen/world.h"

namespace contentgen {

// Steepest grade of any road: a 7 t tractor with a 32 t trailer still climbs it in a low gear.
inline constexpr double MaxGrade = 0.035;
// Half the width the road's collider carries: the carriageway and its gravel verges.
inline constexpr double VergeWidth = 2.4;

// Where a road's course is held level, as region z ranges: at each end the city's plateau,
// and for a long road its tunnel and its roadside station.
struct RoadCourse {
    double start = 0, end = 0;  // z of the line's ends, at the plazas' edges
    double tunnel = 0;          // z of the tunnel's middle (no tunnel when the road is short)
    bool hasTunnel = false;
    double station = 0;         // z of the roadside station
};
RoadCourse CourseOf(const MapLayout& map, const Road& road);

// The road's height at a region z (0 past either end).
double RoadHeight(const MapLayout& map, const Road& road, double z);
// The land's height at a distance across from the road's centre line, the road being at
// height h there: level with it under the verges, then down to the country 110 m out.
double LandHeight(double h, double across);
// How far from the centre line the raised land reaches.
inline constexpr double LandReach = 110;

// "Land": the embankment either side of the road in pieces that switch to their detailed
// look when the truck comes near (ground detail), with their colliders.
Json RoadLand(const MapLayout& map, const Road& road, const std::vector<V3>& line);
// The road's own colliders, one tilted box per stretch of its line, as children of "Road".
Json RoadBed(const MapLayout& map, const std::vector<V3>& line);
// Guard rails along both verges where the road runs high over the country.
Json GuardRails(const MapLayout& map, const std::vector<V3>& line);
// A hill over the tunnel at z, its portals open, with the colliders of its flanks.
Json TunnelHill(const MapLayout& map, V3 at, double yaw, double length);

// Euler angles (degrees, the engine's y-x-z order) of a frame whose local z runs along
// `along` and whose local x points as near `across` as it can.
V3 EulerOf(V3 along, V3 across);

}  // namespace contentgen
