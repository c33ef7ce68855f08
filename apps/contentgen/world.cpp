#include "apps/contentgen/world.h"

#include "apps/contentgen/traffic.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace contentgen {

namespace {

// Ride heights of the vehicle roots above the road when they stand on their wheels.
constexpr double TruckRideHeight = 0.8;
constexpr double TrailerRideHeight = 1.97;

V3 at(const City& c, double dx, double y, double dz) { return {c.x + dx, y, c.z + dz}; }

struct Span {
    V3 middle;
    double yaw = 0;
    double length = 0;
};

Span span(const MapLayout& map, const Road& road) {
    const City* a = map.find(road.from);
    const City* b = map.find(road.to);
    const double dx = b->x - a->x, dz = b->z - a->z;
    return {{(a->x + b->x) / 2, 0, (a->z + b->z) / 2}, std::atan2(dx, dz) * 180 / std::numbers::pi,
            std::hypot(dx, dz)};
}

Json loadTrigger(const std::string& region, V3 position, double yaw, V3 size) {
    Json t = object(region + "Load", position, {0, yaw, 0});
    boxCollider(t, size, true, {0, size.y / 2 - 5, 0});
    addComponent(t, "LoadMap");
    return t;
}

Json cityRegion(const MapLayout& map, const City& c) {
    Json region = object(c.name, {c.x, 0, c.z});
    Json grass = object("Grass", {0, -0.27, 0});
    plane(grass, map.plaza + 240, map.plaza + 240, "World/Meadow");
    addChild(region, std::move(grass));
    Json plaza = object("Plaza", {0, -0.25, 0});
    box(plaza, {map.plaza, 0.5, map.plaza}, "World/Concrete");
    boxCollider(plaza, {map.plaza, 0.5, map.plaza}, false);
    plaza["layer"] = "Road";
    addChild(region, std::move(plaza));

    Json repair = object(c.name + "Repair", {-90, 0, 70});
    Json workshop = object("Workshop", {-20, 4, 0});
    box(workshop, {14, 8, 24}, "World/Depot");
    boxCollider(workshop, {14, 8, 24}, false);
    addChild(repair, std::move(workshop));
    Json jobs = object("Jobs", {10, 0, 0});
    boxCollider(jobs, {24, 8, 24}, true, {0, 4, 0});
    Json marker = object("Marker", {0, 0.03, 0});
    plane(marker, 22, 22, "World/DepotMarker");
    addChild(jobs, std::move(marker));
    addChild(repair, std::move(jobs));
    addChild(region, std::move(repair));

    Json buildings = object("Buildings");
    const double edge = map.plaza / 2 + 30;
    const V3 spots[] = {{edge, 9, edge}, {-edge, 12, -edge}, {edge, 15, -edge}, {-edge, 7, edge}};
    for (int i = 0; i < 4; ++i) {
        Json b = object("Building" + std::to_string(i + 1), spots[i]);
        box(b, {30, spots[i].y * 2, 30}, i % 2 ? "World/BuildingDark" : "World/BuildingLight");
        addChild(buildings, std::move(b));
    }
    addChild(region, std::move(buildings));
    return region;
}

Json roadRegion(const MapLayout& map, const Road& road) {
    const Span s = span(map, road);
    Json region = object(road.name(), s.middle, {0, s.yaw, 0});
    Json grass = object("Grass", {0, -0.28, 0});
    plane(grass, map.roadWidth + 100, s.length, "World/Meadow");
    addChild(region, std::move(grass));
    Json surface = object("Road");
    addComponent(surface, "MeshFilter",
                 {{"mesh",
                   {{"Mesh",
                     {{"shape", "road"},
                      {"width", map.roadWidth},
                      {"points", Json::array({vec({0, 0.02, -s.length / 2}), vec({0, 0.02, s.length / 2})})}}}}}});
    addComponent(surface, "MeshRenderer", {{"materials", Json::array({"World/Asphalt"})}, {"castShadows", false}});
    boxCollider(surface, {map.roadWidth, 0.5, s.length}, false, {0, -0.25, 0});
    surface["layer"] = "Road";  // driving on it is no collision
    addChild(region, std::move(surface));
    addChild(region, RoadLanes(map, road));
    return region;
}

Json areas(const MapLayout& map) {
    Json root = object("Areas");
    Json cities = object("Cities"), deliver = object("DeliverAreas"), spawns = object("SpawnPoints");
    for (const City& c : map.cities) {
        Json zone = object(c.name, {c.x, 0, c.z});
        boxCollider(zone, {map.plaza + 80, 40, map.plaza + 80}, true, {0, 15, 0});
        addChild(cities, std::move(zone));

        Json bay = object(c.name, at(c, 90, 0, -60));
        boxCollider(bay, {30, 10, 40}, true, {0, 5, 0});
        addComponent(bay, "DeliverArea");
        Json lines = object("Lines", {0, 0.03, 0});
        plane(lines, 28, 38, "World/DeliveryMarker");
        addChild(bay, std::move(lines));
        addChild(bay, object("ParkPoint", {0, 0, 0}));
        addChild(deliver, std::move(bay));

        Json points = object(c.name);
        addChild(points, object("TruckSpawn", at(c, -40, TruckRideHeight, -100)));
        addChild(points, object("TrailerSpawn", at(c, 40, TrailerRideHeight, -100)));
        addChild(spawns, std::move(points));
    }
    addChild(root, std::move(cities));
    addChild(root, std::move(deliver));
    addChild(root, std::move(spawns));
    return root;
}

}  // namespace

const City* MapLayout::find(const std::string& name) const {
    for (const City& c : cities)
        if (c.name == name) return &c;
    return nullptr;
}

double MapLayout::length(const Road& road) const {
    const City* a = find(road.from);
    const City* b = find(road.to);
    return std::hypot(b->x - a->x, b->z - a->z);
}

std::vector<Json> MapObjects(const MapLayout& map) {
    for (const Road& r : map.roads)
        if (!map.find(r.from) || !map.find(r.to))
            throw std::runtime_error("road " + r.from + " - " + r.to + " names a city that is not on the map");
    const City* start = map.find(map.start);
    if (!start) throw std::runtime_error("the start city '" + map.start + "' is not on the map");

    // Under everything, so nothing that leaves the road falls forever.
    Json ground = object("Ground", {0, -0.3, 0});
    plane(ground, 30000, 30000, "World/Grass");
    boxCollider(ground, {30000, 2, 30000}, false, {0, -1, 0});
    ground["layer"] = "Road";

    Json mapRoot = object("Map");
    Json cities = object("Cities");
    Json triggers = object("LoadMap");
    for (const City& c : map.cities) {
        addChild(cities, cityRegion(map, c));
        addChild(triggers, loadTrigger(c.name, {c.x, 0, c.z}, 0, {map.plaza + 260, 60, map.plaza + 260}));
    }
    addChild(mapRoot, std::move(cities));
    for (const Road& r : map.roads) {
        addChild(mapRoot, roadRegion(map, r));
        const Span s = span(map, r);
        addChild(triggers, loadTrigger(r.name(), s.middle, s.yaw, {map.roadWidth + 100, 60, s.length}));
    }
    addChild(mapRoot, std::move(triggers));

    Json spawn = object("SpawnPoint", at(*start, -40, TruckRideHeight, -100));
    spawn["tag"] = "SpawnPoint";
    return {std::move(ground), std::move(mapRoot), areas(map), std::move(spawn)};
}

}  // namespace contentgen
