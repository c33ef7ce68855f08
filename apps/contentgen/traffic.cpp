#include "apps/contentgen/traffic.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <tuple>

#include "apps/contentgen/road_look.h"
#include "apps/contentgen/traffic_look.h"

namespace contentgen {

namespace {

constexpr double LaneOffset = 3;  // metres from the centre line to the middle of a lane

// The lanes that leave a city: forward along roads that start there, backward along roads
// that end there. A road's own opposite lane is a U-turn, used only at a dead end.
Json lanesLeaving(const MapLayout& map, const std::string& city, const Road& arriving) {
    Json next = Json::array(), uTurn = Json::array();
    for (const Road& r : map.roads) {
        std::string lane;
        if (r.from == city) lane = "Forward";
        else if (r.to == city) lane = "Backward";
        else continue;
        Json ref = {{"path", "Map/" + r.name() + "/Lanes/" + lane}, {"component", "TrafficLane"}};
        (r.name() == arriving.name() ? uTurn : next).push_back(std::move(ref));
    }
    return next.empty() ? uTurn : next;
}

// giveWayBefore: the lane's last metres across the plaza it ends in, where traffic waits at
// the edge while the player's truck is on the plaza (the depots, stations and bays are there).
Json lane(const std::string& name, const std::vector<V3>& points, int direction, Json next, double giveWayBefore) {
    Json l = object(name);
    addComponent(l, "TrafficLane", {{"direction", direction}, {"speedLimit", 80}, {"width", 3.5}, {"next", std::move(next)},
                                    {"giveWayBefore", giveWayBefore}});
    for (size_t i = 0; i < points.size(); ++i) {
        const std::string point = i == 0 ? "Start" : i + 1 == points.size() ? "End" : "Point" + std::to_string(i);
        addChild(l, object(point, points[i]));
    }
    return l;
}

// The yards of every city, from its centre (x east, z north), with the room traffic keeps
// from each: the trailer's spawn and the ground in front of it where a truck lines up to back
// under it, the delivery bay, the depot's marker and the repair and fuel stations beside it
// (world.cpp, routes.cpp and stations.cpp place them).
struct YardSpot {
    double x, z, room;
};
constexpr YardSpot YardSpots[] = {{40, -100, 22}, {30, -80, 22},  {30, -58, 22}, {38, -38, 18},  {90, -60, 28},
                                  {-80, 70, 24},  {-110, 49, 24}, {-110, 32, 24}, {-90, 100, 16}, {-70, 100, 16},
                                  {-110, 64, 14}, {-110, 76, 14}};  // the last four: warehouse and workshop

// Where a lane kept off the yards starts to turn from its way in to the road's heading,
// sweeping out to the road as it turns, so a rig following it never turns sharply. (A road
// that cannot be kept off them stays on its straight line.)
constexpr double Rings[] = {100, 80};
constexpr double OnTo = 158;   // where the lane is on the road's own line again

// A city's way out to a road leaving at `heading` (radians from north towards east), from its
// middle to OnTo metres out, in metres from the centre: straight out along `into` to the
// ring, then round towards the road's heading while it sweeps out to the road.
struct Way {
    double into, ring;
};
std::vector<V3> wayOut(double heading, Way w) {
    const double into = w.into, ring = w.ring;
    std::vector<V3> way;
    for (double r = 0; r < ring; r += 12) way.push_back({r * std::sin(into), 0, r * std::cos(into)});
    double turn = heading - into;
    while (turn > std::numbers::pi) turn -= 2 * std::numbers::pi;
    while (turn < -std::numbers::pi) turn += 2 * std::numbers::pi;
    const int steps = std::max(1, int(std::hypot(std::abs(turn) * OnTo, OnTo - ring) / 8));
    for (int i = 0; i < steps; ++i) {
        const double t = double(i) / steps, a = into + turn * t, r = ring + (OnTo - ring) * t;
        way.push_back({r * std::sin(a), 0, r * std::cos(a)});
    }
    way.push_back({OnTo * std::sin(heading), 0, OnTo * std::cos(heading)});
    return way;
}

// The nearest heading to the road's that leads straight from the middle out to a ring with
// both lanes clear of the yards, and round and out to the road (turning 100 m out, else 80).
Way clearWay(double heading) {
    auto clear = [&](Way w) {
        const std::vector<V3> way = wayOut(heading, w);
        for (double side : {LaneOffset, -LaneOffset})
            for (const V3& p : OffsetLine(way, side))
                for (const YardSpot& y : YardSpots)
                    if (std::hypot(p.x - y.x, p.z - y.z) < y.room) return false;
        return true;
    };
    for (double ring : Rings)
        for (int k = 0; k <= 36; ++k)
            for (double into : {heading + k * std::numbers::pi / 72, heading - k * std::numbers::pi / 72})
                if (clear({into, ring})) return {into, ring};
    return {heading, Rings[0]};
}

// Metres a lane runs across the plaza of a city it enters from a road leaving at `heading`.
double acrossThePlaza(double heading) {
    const std::vector<V3> way = wayOut(heading, clearWay(heading));
    double length = 0;
    for (std::size_t i = 1; i < way.size(); ++i) length += std::hypot(way[i].x - way[i - 1].x, way[i].z - way[i - 1].z);
    return length;
}

}  // namespace

std::vector<V3> LaneLine(const MapLayout& map, const Road& road, const std::vector<V3>& line, double side) {
    const City* a = map.find(road.from);
    const City* b = map.find(road.to);
    const double half = map.length(road) / 2;
    const double heading = std::atan2(b->x - a->x, b->z - a->z);
    const double c = std::cos(heading), s = std::sin(heading);
    // From a city's frame (x east, z north) into the region's (+z from the first city to the second).
    auto local = [&](V3 p, double z0) { return V3{p.x * c - p.z * s, p.y, z0 + p.x * s + p.z * c}; };
    std::vector<V3> points;
    // Out of the first city the lane's side is right of the way out; into the second it is
    // left of that city's way out, and driven from the edge in.
    for (const V3& p : OffsetLine(wayOut(heading, clearWay(heading)), side)) points.push_back(local(p, -half));
    for (const V3& p : OffsetLine(line, side))
        if (p.z > -half + OnTo && p.z < half - OnTo) points.push_back(p);
    const double back = heading + std::numbers::pi;
    std::vector<V3> in = OffsetLine(wayOut(back, clearWay(back)), -side);
    for (auto it = in.rbegin(); it != in.rend(); ++it) points.push_back(local(*it, half));
    // The ends in the cities' middles where they always were, a lane's width beside the
    // middle across the road's heading, so the roads of a city meet as before.
    points.front() = {side, 0, -half};
    points.back() = {side, 0, half};
    return points;
}

Json TrafficCarTemplate(const TrafficModel& car) {
    Json root = {{"name", car.name}};
    Json fields = {{"length", car.length}, {"width", car.width}, {"height", car.height}, {"maxSpeed", car.maxSpeed}};
    if (car.trailer > 0) {
        fields["isTruck"] = true;
        fields["hasTrailer"] = true;
        fields["trailer"] = "Trailer";
        fields["trailerOffset"] = car.length / 2 + car.trailer / 2 - 1.5;
        fields["trailerLength"] = car.trailer;
    }
    addComponent(root, "TrafficCar", std::move(fields));
    const std::string paint = "Traffic/" + car.name + "Paint";
    const V3 chassisAt{0, car.height / 2 + 0.3, 0};
    Json chassis = object("Chassis", chassisAt);
    // One shape per kind, shared by its paints: the first material is the paint.
    ShareMesh(chassis, "Traffic/Meshes/" + car.kind, TrafficCarLook(car, paint, chassisAt));
    chassis["components"][1]["MeshRenderer"]["materials"][0] = paint;
    addChild(root, std::move(chassis));
    if (car.trailer > 0) {
        Json trailer = object("Trailer", {0, 0, -(car.length / 2 + car.trailer / 2 - 1.5)});
        Json body = object("Chassis", {0, 1.9, 0});
        ShareMesh(body, "Traffic/Meshes/Trailer", TrafficTrailerLook(car.trailer, {0, 1.9, 0}));
        addChild(trailer, std::move(body));
        addChild(root, std::move(trailer));
    }
    addChild(root, object("Player Sensor"));
    layerTree(root, TrafficLayer);
    return root;
}

Json RoadLanes(const MapLayout& map, const Road& road, const std::vector<V3>& line) {
    Json lanes = object("Lanes");
    for (auto [name, side, direction, city] : {std::tuple{"Forward", 1.0, 0, road.to}, {"Backward", -1.0, 1, road.from}}) {
        std::vector<V3> points = LaneLine(map, road, line, side * LaneOffset);
        // Traffic waits at the edge of the plaza the lane ends in while the player's truck is on it.
        const double heading = std::atan2(map.find(road.to)->x - map.find(road.from)->x, map.find(road.to)->z - map.find(road.from)->z);
        const double square = acrossThePlaza(city == road.to ? heading + std::numbers::pi : heading);
        addChild(lanes, lane(name, points, direction, lanesLeaving(map, city, road), square));
    }
    return lanes;
}

}  // namespace contentgen
