#include "apps/contentgen/routes.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>

#include "apps/contentgen/jobs.h"
#include "apps/contentgen/road_look.h"
#include "apps/contentgen/traffic.h"
#include "game/persistence/custom.h"

namespace contentgen {

namespace {

// Above the road under each point: the rescue sets a truck's root 3 m below a point, and a truck's root rides
// 0.8 m above the road, so a rescued rig lands on its wheels instead of in the asphalt.
constexpr double Height = 3.8;
constexpr double LaneOffset = 3;  // right of the centre line, the middle of the driven lane (as traffic's)
// The city's spots, from its centre, as the map places them: the trailer's spawn point and
// the delivery bay.
constexpr double TrailerSpawnX = 40, TrailerSpawnZ = -100, BayX = 90, BayZ = -60;

int cityNumber(const std::string& name) {
    for (const auto& c : game::Custom::AllCities)
        if (c.english == name) return static_cast<int>(c.city);
    throw std::runtime_error("the city '" + name + "' is not one of the nine");
}

// World (x, y, z) in the route object's frame.
V3 routeFrame(V3 world) { return {world.x, -2 - world.y, -world.z}; }

// Evenly spaced points along a polyline, both ends kept.
std::vector<V3> resample(const std::vector<V3>& line, double spacing) {
    std::vector<V3> out{line.front()};
    for (std::size_t i = 1; i < line.size(); ++i) {
        const V3 a = line[i - 1], b = line[i];
        const double length = std::hypot(b.x - a.x, b.z - a.z);
        const int steps = std::max(1, static_cast<int>(std::ceil(length / spacing)));
        for (int s = 1; s <= steps; ++s) {
            const double t = static_cast<double>(s) / steps;
            out.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t});
        }
    }
    return out;
}

Json piece(const std::string& name, const std::vector<V3>& world) {
    Json o = object(name);
    addComponent(o, "Spline");
    for (std::size_t i = 0; i < world.size(); ++i) {
        const V3 p = world[i];
        addChild(o, object("P" + std::to_string(i + 1), routeFrame({p.x, p.y + Height, p.z})));
    }
    return o;
}

V3 spot(const City& c, double dx, double dz) { return {c.x + dx, 0, c.z + dz}; }

}  // namespace

std::vector<V3> RoadLaneLine(const MapLayout& map, const Road& road, bool forward) {
    const City* a = map.find(road.from);
    const City* b = map.find(road.to);
    const double dx = b->x - a->x, dz = b->z - a->z;
    const double yaw = std::atan2(dx, dz), c = std::cos(yaw), s = std::sin(yaw);
    const double mx = (a->x + b->x) / 2, mz = (a->z + b->z) / 2;
    // The lane as the road's region lays it (its traffic lane): from the middle of the city
    // it leaves, wide of its yards to its plaza's edge, along the road's bends, into the middle of the next.
    const double side = forward ? LaneOffset : -LaneOffset;
    std::vector<V3> local = LaneLine(map, road, RoadLine(map, road), side);
    std::vector<V3> world;
    for (V3 p : local) world.push_back({mx + p.x * c + p.z * s, p.y, mz - p.x * s + p.z * c});
    if (!forward) std::reverse(world.begin(), world.end());
    return world;
}

void AddRouteLibrary(const MapLayout& map, std::map<std::string, Json>& files) {
    Json library = Json::object();
    Json cities = object("City");
    for (const City& c : map.cities) {
        const V3 centre{c.x, 0, c.z};
        addChild(cities, piece(c.name + "Exit", resample({spot(c, TrailerSpawnX, TrailerSpawnZ), centre}, 25)));
        // Measured from its end: the points run from the bay back to the centre.
        addChild(cities, piece(c.name + "Enter", resample({spot(c, BayX, BayZ), centre}, 25)));
    }
    addChild(library, std::move(cities));

    // Which trips run along each road in each direction: (from city, to city) of the leg
    // -> the trips' start city -> their destinations.
    std::map<std::pair<std::string, std::string>, std::map<std::string, std::set<int>>> legs;
    for (const City& from : map.cities)
        for (const City& to : map.cities) {
            if (from.name == to.name) continue;
            const std::vector<const City*> path = RoadPath(map, from.name, to.name);
            for (std::size_t i = 1; i < path.size(); ++i)
                legs[{path[i - 1]->name, path[i]->name}][from.name].insert(cityNumber(to.name));
        }

    Json roads = object("Roads");
    for (const Road& r : map.roads)
        for (bool forward : {true, false}) {
            const std::string a = forward ? r.from : r.to, b = forward ? r.to : r.from;
            auto trips = legs.find({a, b});
            if (trips == legs.end()) continue;  // no shortest path runs this way
            Json p = piece(a + "To" + b, RoadLaneLine(map, r, forward));
            Json navigate = Json::array();
            for (const auto& [start, destinations] : trips->second)
                navigate.push_back({{"From", cityNumber(start)}, {"To", Json(destinations)}});
            addComponent(p, "NavigationPath", {{"NavigateTo", std::move(navigate)}, {"IsArrowsStraight", true}});
            addChild(roads, std::move(p));
        }
    addChild(library, std::move(roads));
    // The roads meet at the city centres, where the ways out and in begin and end, so no
    // trip needs a connecting piece; the folder stays for content that does.
    addChild(library, object("Junction"));
    files["resources/Navigation.json"] = std::move(library);
}

}  // namespace contentgen
