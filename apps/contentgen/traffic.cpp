#include "apps/contentgen/traffic.h"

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

Json lane(const std::string& name, const std::vector<V3>& points, int direction, Json next) {
    Json l = object(name);
    addComponent(l, "TrafficLane", {{"direction", direction}, {"speedLimit", 80}, {"width", 3.5}, {"next", std::move(next)}});
    for (size_t i = 0; i < points.size(); ++i) {
        const std::string point = i == 0 ? "Start" : i + 1 == points.size() ? "End" : "Point" + std::to_string(i);
        addChild(l, object(point, points[i]));
    }
    return l;
}

}  // namespace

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
    const double half = map.length(road) / 2;
    Json lanes = object("Lanes");
    for (auto [name, side, direction, city] : {std::tuple{"Forward", 1.0, 0, road.to}, {"Backward", -1.0, 1, road.from}}) {
        std::vector<V3> points = OffsetLine(line, side * LaneOffset);
        // On from the plaza's edge to the city's middle, where the roads of a city meet.
        points.insert(points.begin(), V3{side * LaneOffset, 0, -half});
        points.push_back({side * LaneOffset, 0, half});
        addChild(lanes, lane(name, points, direction, lanesLeaving(map, city, road)));
    }
    return lanes;
}

}  // namespace contentgen
