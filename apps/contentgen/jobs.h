#pragma once
// The job loop's part of the generated content: each city zone's job slots, the depots'
// prompt trigger, the couplings' hitch sensors on every truck and trailer, and the menu's
// route map (city pins and one route line per pair of cities a job runs between), from
// content/source/jobs.json and the city list.
#include <map>
#include <string>
#include <vector>

#include "apps/contentgen/world.h"

namespace contentgen {

// Adds to the generated files (path under content/ -> document), which must already hold
// the truck and trailer templates and the driving scene.
void AddJobContent(const Json& jobs, const MapLayout& map, std::map<std::string, Json>& files);

// The cities a truck passes from one to the other, along the roads (shortest by length);
// both ends included.
std::vector<const City*> RoadPath(const MapLayout& map, const std::string& from, const std::string& to);

}  // namespace contentgen
