#include "apps/contentgen/stations.h"

#include "apps/contentgen/city_look.h"
#include "apps/contentgen/road_look.h"

#include <cmath>
#include <numbers>

namespace contentgen {

namespace {

// Roadside stations cost a little more than the ones in town.
constexpr double CityPrice = 1.0;
constexpr double RoadPrice = 1.2;

// The trigger a truck pulls into; the prompt opens when the truck is in it. A roadside
// station brings the fuel station's look; in town the depot's workshop and pumps stand there.
Json station(const std::string& name, const std::string& type, double price, V3 position, double yaw, V3 size,
             bool withLook) {
    Json s = object(name, position, {0, yaw, 0});
    boxCollider(s, {size.x, 8, size.z}, true, {0, 4, 0});
    addComponent(s, "RepairAndGas", {{"Type", type}, {"price", price}});
    if (withLook) addChild(s, FuelStation({0, 0, 0}));
    return s;
}

}  // namespace

Json Stations(const MapLayout& map) {
    Json root = object("Stations");
    for (const City& c : map.cities) {
        // At the depot: in front of the workshop, and under the pumps beside it (the depot's
        // area is "<City>Repair" at (-90, 0, 70) in the city, the pumps 38 m south of its
        // workshop).
        addChild(root, station(c.name + "Repair", "Repair", CityPrice, {c.x - 110, 0, c.z + 49}, 0, {20, 0, 14}, false));
        addChild(root, station(c.name + "Gas", "Gas", CityPrice, {c.x - 110, 0, c.z + 32}, 0, {20, 0, 16}, false));
    }
    for (const Road& r : map.roads) {
        const City* a = map.find(r.from);
        const City* b = map.find(r.to);
        const std::vector<V3> line = RoadLine(map, r);
        if (line.size() < 2) continue;
        // Half way along the road's own course, beside the carriageway on the right going
        // from the first city. The line is in the road region's frame: at the middle of the
        // two cities, turned so the road runs along +z.
        const std::size_t i = line.size() / 2;
        const V3 p = line[i], q = line[i + 1 < line.size() ? i + 1 : i - 1];
        double ax = q.x - p.x, az = q.z - p.z;
        if (i + 1 >= line.size()) ax = -ax, az = -az;
        const double along = std::hypot(ax, az);
        if (along <= 0) continue;
        const double side = map.roadWidth / 2 + 14;
        const V3 local{p.x + az / along * side, 0, p.z - ax / along * side};
        const double regionYaw = std::atan2(b->x - a->x, b->z - a->z);
        const double c = std::cos(regionYaw), s = std::sin(regionYaw);
        const V3 at{(a->x + b->x) / 2 + c * local.x + s * local.z, p.y, (a->z + b->z) / 2 - s * local.x + c * local.z};
        const double yaw = (regionYaw + std::atan2(ax, az)) * 180 / std::numbers::pi;
        addChild(root, station(r.name() + "Gas", "Gas", RoadPrice, at, yaw, {20, 0, 16}, true));
    }
    return root;
}

}  // namespace contentgen
