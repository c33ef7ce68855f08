#include "apps/contentgen/stations.h"

#include <cmath>
#include <numbers>

namespace contentgen {

namespace {

// Roadside stations cost a little more than the ones in town.
constexpr double CityPrice = 1.0;
constexpr double RoadPrice = 1.2;

// A forecourt the truck pulls onto; the prompt opens when the truck is on it.
Json station(const std::string& name, const std::string& type, double price, V3 position, double yaw) {
    Json s = object(name, position, {0, yaw, 0});
    boxCollider(s, {20, 8, 28}, true, {0, 4, 0});
    addComponent(s, "RepairAndGas", {{"Type", type}, {"price", price}});
    Json forecourt = object("Forecourt", {0, 0.03, 0});
    plane(forecourt, 20, 28, "World/DepotMarker");
    addChild(s, std::move(forecourt));
    Json canopy = object("Canopy", {0, 6, 0});
    box(canopy, {18, 0.6, 10}, "World/Depot");
    addChild(s, std::move(canopy));
    Json post = object("Post", {-8, 3, 0});
    box(post, {0.6, 6, 0.6}, "World/Depot");
    addChild(s, std::move(post));
    return s;
}

}  // namespace

Json Stations(const MapLayout& map) {
    Json root = object("Stations");
    for (const City& c : map.cities) {
        // North of the depot, clear of its job trigger, the bay and the spawn points.
        addChild(root, station(c.name + "Repair", "Repair", CityPrice, {c.x - 110, 0, c.z + 120}, 0));
        addChild(root, station(c.name + "Gas", "Gas", CityPrice, {c.x - 60, 0, c.z + 120}, 0));
    }
    for (const Road& r : map.roads) {
        const City* a = map.find(r.from);
        const City* b = map.find(r.to);
        const double dx = b->x - a->x, dz = b->z - a->z, length = std::hypot(dx, dz);
        if (length <= 0) continue;
        // Beside the carriageway on the right going from the first city, half way along.
        const double side = map.roadWidth / 2 + 14;
        const V3 at{(a->x + b->x) / 2 + dz / length * side, 0, (a->z + b->z) / 2 - dx / length * side};
        addChild(root, station(r.name() + "Gas", "Gas", RoadPrice, at, std::atan2(dx, dz) * 180 / std::numbers::pi));
    }
    return root;
}

}  // namespace contentgen
