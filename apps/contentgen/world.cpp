#include "apps/contentgen/world.h"

#include "apps/contentgen/city_look.h"
#include "apps/contentgen/road_look.h"
#include "apps/contentgen/stations.h"
#include "apps/contentgen/terrain.h"
#include "apps/contentgen/traffic.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace contentgen {

namespace {

// Ride heights of the vehicle roots above the road when they stand on their wheels.
constexpr double TruckRideHeight = 0.8;
constexpr double TrailerRideHeight = 2.0;  // as hitched: its plate a few cm over a truck's frame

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
    t["layer"] = ZonesLayer;
    boxCollider(t, size, true, {0, size.y / 2 - 5, 0});
    addComponent(t, "LoadMap");
    return t;
}

Json cityRegion(const MapLayout& map, const City& c) {
    Json region = object(c.name, {c.x, 0, c.z});
    // A frame of grass round the plaza, never under it (the two would fight for the same
    // depth from afar): the same green as the country and the roads' land, a little under the
    // roads' land where they overlap by the city, so their meeting never shows.
    Json grass = object("Grass", {0, -0.03, 0});
    const double outer = map.plaza + 240, band = 120;
    for (int side = 0; side < 4; ++side) {
        const bool ns = side < 2;
        const double offset = (map.plaza + band) / 2 * (side % 2 ? -1 : 1);
        Json piece = object("Side" + std::to_string(side + 1), ns ? V3{0, 0, offset} : V3{offset, 0, 0});
        plane(piece, ns ? outer : band, ns ? band : map.plaza, "World/Grass");
        piece["components"][1]["MeshRenderer"]["castShadows"] = false;
        addChild(grass, std::move(piece));
    }
    addChild(region, std::move(grass));
    Json plaza = object("Plaza", {0, -0.25, 0});
    plaza["layer"] = RoadLayer;
    box(plaza, {map.plaza, 0.5, map.plaza}, "World/Concrete");
    boxCollider(plaza, {map.plaza, 0.5, map.plaza}, false);
    addChild(region, std::move(plaza));

    Json repair = object(c.name + "Repair", {-90, 0, 70});
    Json workshop = object("Workshop", {-20, 4, 0});
    ShareMesh(workshop, "World/Meshes/Workshop", WorkshopLook({14, 8, 24}));
    boxCollider(workshop, {14, 8, 24}, false);
    addChild(repair, std::move(workshop));
    Json jobs = object("Jobs", {10, 0, 0});
    boxCollider(jobs, {24, 8, 24}, true, {0, 4, 0});
    Json marker = object("Marker", {0, 0.03, 0});
    ShareMesh(marker, "World/Meshes/DepotMarker", DepotMarkerLook(22));
    addChild(jobs, std::move(marker));
    addChild(repair, std::move(jobs));
    addChild(repair, DepotYard(c.name));
    addChild(repair, FuelStation({-20, 0, -38}));
    addChild(region, std::move(repair));

    Json buildings = object("Buildings");
    std::vector<double> headings;
    for (const Road& r : map.roads) {
        const City* other = r.from == c.name ? map.find(r.to) : r.to == c.name ? map.find(r.from) : nullptr;
        if (other) headings.push_back(std::atan2(other->x - c.x, other->z - c.z) * 180 / std::numbers::pi);
    }
    int n = 0;
    // Lamps and planters round the plaza, with gaps where the roads come in.
    addChild(region, PlazaFurniture(map.plaza, headings));
    for (const Block& b : CityBlocks(c.name, map.plaza, headings)) {
        Json block = object("Block" + std::to_string(++n), b.at);
        setScale(block, {b.width, 1, b.depth});
        const std::string mesh = "World/Meshes/Block" + std::to_string(b.floors);
        ShareMesh(block, mesh, BlockLook(b.floors));
        block["components"][1]["MeshRenderer"]["materials"] = Json::array({b.wall, b.roof, "World/Window"});
        // Solid to the truck, on the layer traffic passes.
        const double height = b.floors * 3.2 + 1.0;
        boxCollider(block, {1, height, 1}, false, {0, height / 2, 0});
        block["layer"] = PropsLayer;
        addChild(buildings, std::move(block));
    }
    addChild(region, std::move(buildings));
    return region;
}

// A tunnel on a long road, under a hill: walls and a roof of concrete over the carriageway,
// and a trigger volume inside that keeps the rain off the truck (TunnelEnterExit). It sits on
// the bending asphalt where the road's course keeps level for it, turned along it.
void addTunnel(Json& region, const MapLayout& map, const Road& road, const std::vector<V3>& line) {
    const RoadCourse course = CourseOf(map, road);
    if (!course.hasTunnel || line.size() < 2) return;
    const double length = 160, height = 7, wall = 2, half = map.roadWidth / 2 + 1.5 + wall / 2;
    size_t mid = 1;
    while (mid + 1 < line.size() && line[mid].z < course.tunnel) ++mid;
    const V3 a = line[mid - 1], b = line[mid];
    const double t = b.z > a.z ? std::clamp((course.tunnel - a.z) / (b.z - a.z), 0.0, 1.0) : 0;
    const double yaw = std::atan2(b.x - a.x, b.z - a.z) * 180 / std::numbers::pi;
    const V3 at{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, course.tunnel};
    Json tunnel = object("Tunnel", at, {0, yaw, 0});
    for (double side : {-1.0, 1.0}) {
        Json w = object(side < 0 ? "WallLeft" : "WallRight", {side * half, height / 2, 0});
        box(w, {wall, height, length}, "World/Concrete");
        boxCollider(w, {wall, height, length}, false);
        addChild(tunnel, std::move(w));
    }
    Json roof = object("Roof", {0, height + 0.6, 0});
    box(roof, {2 * half + wall, 1.2, length}, "World/Concrete");
    addChild(tunnel, std::move(roof));
    Json inside = object("Inside");
    inside["layer"] = ZonesLayer;
    boxCollider(inside, {2 * half - wall, height, length}, true, {0, height / 2, 0});
    addComponent(inside, "TunnelEnterExit");
    addChild(tunnel, std::move(inside));
    addChild(region, std::move(tunnel));
    addChild(region, TunnelHill(map, at, yaw, length));
}

Json roadRegion(const MapLayout& map, const Road& road) {
    const Span s = span(map, road);
    Json region = object(road.name(), s.middle, {0, s.yaw, 0});
    // The asphalt bends gently between the cities and rises and falls with the land; the
    // road's long box stays as the bed under it all, level with the country, and the
    // stretches of "Bed" carry the wheels where the road runs.
    const std::vector<V3> line = RoadLine(map, road);
    Json surface = object("Road");
    surface["layer"] = RoadLayer;
    Json points = Json::array();
    for (V3 p : line) points.push_back(vec({p.x, p.y + 0.02, p.z}));
    addComponent(surface, "MeshFilter",
                 {{"mesh", {{"Mesh", {{"shape", "road"}, {"width", map.roadWidth}, {"points", std::move(points)}}}}}});
    addComponent(surface, "MeshRenderer", {{"materials", Json::array({"World/Asphalt"})}, {"castShadows", false}});
    boxCollider(surface, {map.roadWidth, 0.5, s.length}, false, {0, -0.25, 0});
    addChild(surface, RoadBed(map, line));
    addChild(region, std::move(surface));
    addChild(region, RoadLand(map, road, line));
    addChild(region, GuardRails(map, line));
    for (Json& o : RoadsideObjects(map, road, line)) addChild(region, std::move(o));
    addChild(region, RoadLanes(map, road, line));
    addTunnel(region, map, road, line);
    return region;
}

Json areas(const MapLayout& map) {
    Json root = object("Areas");
    Json cities = object("Cities"), deliver = object("DeliverAreas"), spawns = object("SpawnPoints");
    for (const City& c : map.cities) {
        Json zone = object(c.name, {c.x, 0, c.z});
        zone["layer"] = ZonesLayer;
        boxCollider(zone, {map.plaza + 80, 40, map.plaza + 80}, true, {0, 15, 0});
        addChild(cities, std::move(zone));

        Json bay = object(c.name, at(c, 90, 0, -60));
        boxCollider(bay, {30, 10, 40}, true, {0, 5, 0});
        addComponent(bay, "DeliverArea");
        Json lines = object("Lines", {0, 0.03, 0});
        ShareMesh(lines, "World/Meshes/DeliveryBay", DeliveryMarkingsLook(28, 38));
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
    // Level with the roads: leaving the asphalt is no drop.
    Json ground = object("Ground", {0, -0.3, 0});
    ground["layer"] = RoadLayer;
    Json groundLook = object("Land", {0, 0.25, 0});
    groundLook["layer"] = RoadLayer;
    plane(groundLook, 30000, 30000, "World/Grass");
    groundLook["components"][1]["MeshRenderer"]["castShadows"] = false;
    addChild(ground, std::move(groundLook));
    boxCollider(ground, {30000, 2, 30000}, false, {0, -0.7, 0});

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
        // The road's corridor: a truck about town does not wake the roads (and their traffic
        // crossing the plaza) it is not near.
        addChild(triggers, loadTrigger(r.name(), s.middle, s.yaw, {map.roadWidth + 100, 60, s.length}));
    }
    addChild(mapRoot, std::move(triggers));

    Json spawn = object("SpawnPoint", at(*start, -40, TruckRideHeight, -100));
    spawn["tag"] = "SpawnPoint";
    return {std::move(ground), std::move(mapRoot), areas(map), std::move(spawn), Scenery(map), Stations(map)};
}

}  // namespace contentgen
