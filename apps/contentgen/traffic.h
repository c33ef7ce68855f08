#pragma once
// Road traffic in content: the car templates, the lanes of every road (one each way,
// carrying on at the cities into the roads that leave them) and the spawner's settings
// (content/source/traffic.json).
#include <string>
#include <vector>

#include "apps/contentgen/parts.h"
#include "apps/contentgen/world.h"

namespace contentgen {

struct TrafficModel {
    std::string name;
    double length = 4.5, width = 1.9, height = 1.5, maxSpeed = 100;
    std::string color;
    double trailer = 0;  // length of its trailer, 0 for none
    std::string kind;    // the body it is drawn with: Sedan, Hatchback, Van or Lorry (its first name)
};

Json TrafficCarTemplate(const TrafficModel& car);
// The "Lanes" child of a road region along the road's centre line (region coordinates); the
// lanes name the lanes they lead into by path and run on into the cities' middles.
Json RoadLanes(const MapLayout& map, const Road& road, const std::vector<V3>& line);
// One lane of a road in its region's frame (+z from road.from to road.to), in driving order
// for the Forward lane (side > 0, right of the centre line) and the Backward one listed the
// same way (side < 0): from the middle of the first city across its plaza, along the road's
// line and across the next plaza into its middle. Across a plaza the lane swings wide of the
// city's yards (depot, stations, trailer and truck spawns, delivery bay), so traffic does not
// drive through where trucks stand and work. Route guidance lays its road pieces on it too.
std::vector<V3> LaneLine(const MapLayout& map, const Road& road, const std::vector<V3>& line, double side);

}  // namespace contentgen
