#include "apps/contentgen/traffic.h"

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

Json lane(const std::string& name, double x, double length, int direction, Json next) {
    Json l = object(name, {x, 0, 0});
    addComponent(l, "TrafficLane", {{"direction", direction}, {"speedLimit", 80}, {"width", 3.5}, {"next", std::move(next)}});
    addChild(l, object("Start", {0, 0, -length / 2}));
    addChild(l, object("End", {0, 0, length / 2}));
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
    Json chassis = object("Chassis", {0, car.height / 2 + 0.3, 0});
    box(chassis, {car.width, car.height, car.length}, paint);
    addChild(root, std::move(chassis));
    if (car.trailer > 0) {
        Json trailer = object("Trailer", {0, 0, -(car.length / 2 + car.trailer / 2 - 1.5)});
        Json body = object("Chassis", {0, 1.9, 0});
        box(body, {2.5, 2.8, car.trailer}, "Vehicles/CarBody");
        addChild(trailer, std::move(body));
        addChild(root, std::move(trailer));
    }
    addChild(root, object("Player Sensor"));
    layerTree(root, TrafficLayer);
    return root;
}

Json RoadLanes(const MapLayout& map, const Road& road) {
    const double length = map.length(road);
    Json lanes = object("Lanes");
    addChild(lanes, lane("Forward", LaneOffset, length, 0, lanesLeaving(map, road.to, road)));
    addChild(lanes, lane("Backward", -LaneOffset, length, 1, lanesLeaving(map, road.from, road)));
    return lanes;
}

}  // namespace contentgen
