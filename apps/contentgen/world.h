#pragma once
// The map of the driving scene from the city list: city regions with depot and repair
// area, roads between neighbouring cities, their load triggers, and the city areas with
// delivery bays and spawn points (content/source/cities.json).
#include <map>
#include <string>
#include <vector>

#include "apps/contentgen/parts.h"

namespace contentgen {

struct City {
    std::string name;
    double x = 0, z = 0;
    std::string chinese;  // for the road signs
};

struct Road {
    std::string from, to;
    std::string name() const { return from + "To" + to; }
};

struct MapLayout {
    std::vector<City> cities;
    std::vector<Road> roads;
    std::string start;
    double roadWidth = 12;
    double plaza = 320;

    const City* find(const std::string& name) const;
    // Centre to centre, in metres.
    double length(const Road& road) const;
};

// The generated root objects of the driving scene: "Ground", "Map", "Areas", the object
// tagged "SpawnPoint" and the hills and mountains of "Scenery".
std::vector<Json> MapObjects(const MapLayout& map);

}  // namespace contentgen
