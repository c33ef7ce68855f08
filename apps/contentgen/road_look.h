#pragma once
// The open road and the land it crosses: the line a road takes between two cities (gentle
// bends, straight into each city), its marked asphalt and verges, groves and fields beside
// it, signs naming the next city with its distance, and hills and the Alps on the horizon.
#include <map>
#include <string>
#include <vector>

#include "apps/contentgen/mesh_builder.h"
#include "apps/contentgen/world.h"

namespace contentgen {

// The road's centre line in its region's coordinates (the region sits at the middle of the
// two cities, turned so the road runs along +z), from the start city's plaza edge to the end
// city's, every ~40 m.
std::vector<V3> RoadLine(const MapLayout& map, const Road& road);
// The same line moved sideways by offset metres (+ to the right of +z).
std::vector<V3> OffsetLine(const std::vector<V3>& line, double offset);

// Verges, groves, fields and signs of a road region, as children to add to it.
std::vector<Json> RoadsideObjects(const MapLayout& map, const Road& road, const std::vector<V3>& line);
// Hills over the map and the Alps between Munich and the south, clear of the roads.
Json Scenery(const MapLayout& map);
// The asphalt's texture with its edge lines and the dashed centre line, as a PNG file.
std::string RoadTexturePng();
// "World/Asphalt": that texture, repeated along the road one road's width at a time.
Json AsphaltMaterial();
// The detailed meadow the land near the truck wears (ground detail), and its texture.
std::string MeadowTexturePng();
Json MeadowDetailMaterial();

}  // namespace contentgen
