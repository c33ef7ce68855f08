/*
 * Adds the job system to documents that other builders have already made. AddJobContent first puts
 * hitch sensors on the vehicle templates, then writes each city's job slots and the job list
 * component into the driving scene, and last has fillRouteMap build the menu's map. That map is
 * drawn from the same city list through MapFrame, with RoadPath supplying the cities each route
 * line passes. Objects are found by name in the JSON trees, and a name that is not there ends the
 * run with an exception.
 */
#include "apps/contentgen/jobs.h"

#include <algorithm>
#include <limits>
#include <set>
#include <stdexcept>

#include "apps/contentgen/vehicles.h"
#include "game/persistence/custom.h"

namespace contentgen {

namespace {

// Route map look, in map units (the map is a miniature, "scale" of a metre).
constexpr double RouteWidth = 24, RoadWidth = 10, PinSize = 44, FlagSize = 110, NameSize = 40;
constexpr int MapTextureWidth = 440, MapTextureHeight = 620;
// Where the map view's pan is measured from, in the map's x and z, and how high the map
// camera hangs: at the widest field of view it sees the whole map.
constexpr double MapPanOriginX = 17000, MapPanOriginZ = 332, MapCameraHeight = 800;

// Turns a name from jobs.json into the game's own city number. An unknown name throws, so a
// spelling mistake stops the generator instead of reaching the game as a bad number.
int cityNumber(const std::string& name) {
    for (const auto& c : game::Custom::AllCities)
        if (c.english == name) return static_cast<int>(c.city);
    throw std::runtime_error("jobs.json names a city that is not one of the nine: '" + name + "'");
}

// Unlike cityNumber this falls back to the given name, because the result is only a label.
std::string chinese(const std::string& name) {
    for (const auto& c : game::Custom::AllCities)
        if (c.english == name) return std::string(c.chinese);
    return name;
}

// Answers a reference into the parent's child array. Adding another child to the same parent can
// move that array, so fetch the reference again after doing so.
Json& child(Json& parent, const std::string& name) {
    if (parent.contains("children"))
        for (Json& c : parent["children"])
            if (c.value("name", "") == name) return c;
    throw std::runtime_error("generated content has no '" + name + "' under '" + parent.value("name", "?") + "'");
}

Json& root(Json& scene, const std::string& name) {
    for (Json& o : scene["objects"])
        if (o.value("name", "") == name) return o;
    throw std::runtime_error("the driving scene has no root object '" + name + "'");
}

// The hitch sensor rides on the coupling point of the truck's fifth wheel or the trailer's
// kingpin, under "Static", so it is live only while a trailer waits to be hitched.
void addCouplingSensor(Json& vehicle) {
    // Needs a "Static" child with a "ConnectPoint" in it, and throws otherwise. AddJobContent
    // checks for "Static" before calling.
    Json& fixed = child(vehicle, "Static");
    Json& point = child(fixed, "ConnectPoint");
    V3 at;
    if (point.contains("transform") && point["transform"].contains("position")) {
        const Json& p = point["transform"]["position"];
        at = {p.at(0), p.at(1), p.at(2)};
    }
    Json sensor = object("ConnectCollider", at);
    // The sensor takes over tag and layer from "Static" where they are set, so it is told apart in
    // the same way as its parent.
    if (fixed.contains("tag")) sensor["tag"] = fixed["tag"];
    if (fixed.contains("layer")) sensor["layer"] = fixed["layer"];
    boxCollider(sensor, {1.4, 1.2, 1.4}, true);
    addComponent(sensor, "ConnectCollider");
    // This can move the child array that point refers into, so point must not be used after it.
    addChild(fixed, std::move(sensor));
}

// Maps a city's position to the miniature: the "from" point lands on the origin and distances
// shrink by scale. With origin 17000, from 1000 and scale 0.1, a city at x = 3000 comes to 17200.
// Roads, routes, pins and the job marker go through it, which keeps them aligned.
struct MapFrame {
    double originX, originZ, fromX, fromZ, scale;
    V3 at(const City& c, double y) const {
        return {originX + (c.x - fromX) * scale, y, originZ + (c.z - fromZ) * scale};
    }
};

}  // namespace

// Dijkstra's search, with an ordered set as the queue of cities still to visit, nearest first.
// Road lengths must not be negative. When both names are the same, the path is that one city.
std::vector<const City*> RoadPath(const MapLayout& map, const std::string& from, const std::string& to) {
    std::map<std::string, double> best;
    std::map<std::string, std::string> previous;
    std::set<std::pair<double, std::string>> open;
    best[from] = 0;
    open.insert({0, from});
    while (!open.empty()) {
        // Copied rather than referenced, because the next line erases the entry.
        auto [d, here] = *open.begin();
        open.erase(open.begin());
        // A city taken from the queue has its final distance, so the search can end here.
        if (here == to) break;
        for (const Road& r : map.roads) {
            // Roads run both ways, so either end may be the current city.
            if (r.from != here && r.to != here) continue;
            const std::string next = r.from == here ? r.to : r.from;
            const double nd = d + map.length(r);
            // On a tie the path found first stays.
            if (best.contains(next) && best[next] <= nd) continue;
            // The old entry is found by its old distance, so it has to go before best is
            // overwritten. With A-B 5, A-C 2 and C-B 2, B is queued at 5, then replaced by 4 once
            // C is visited. For a city not met before, the erase finds nothing.
            open.erase({best.contains(next) ? best[next] : 0, next});
            best[next] = nd;
            previous[next] = here;
            open.insert({nd, next});
        }
    }
    if (!best.contains(to)) throw std::runtime_error("no road leads from " + from + " to " + to);
    std::vector<const City*> path;
    // Walks back from the destination and stops at the start, which has no predecessor. The list
    // is therefore in reverse until it is turned round below.
    for (std::string c = to;; c = previous[c]) {
        path.push_back(map.find(c));
        if (c == from) break;
    }
    std::reverse(path.begin(), path.end());
    return path;
}

namespace {

Json line(const std::string& name, const std::vector<V3>& points, double width, const std::string& material) {
    Json o = object(name);
    Json list = Json::array();
    for (const V3& p : points) list.push_back(vec(p));
    addComponent(o, "MeshFilter", {{"mesh", {{"Mesh", {{"shape", "road"}, {"width", width}, {"points", list}}}}}});
    addComponent(o, "MeshRenderer", {{"materials", Json::array({material})}, {"castShadows", false}});
    return o;
}

// Canvas y takes the map's z, as the canvas lies flat.
Json rect(V3 centre, double w, double h) {
    return {{"anchorMin", {0.5, 0.5}}, {"anchorMax", {0.5, 0.5}}, {"sizeDelta", {w, h}},
            {"anchoredPosition", {centre.x, centre.z}}};
}

Json uiObject(const std::string& name, Json r) {
    Json o = {{"name", name}, {"layer", "UI"}, {"rect", std::move(r)}};
    return o;
}

Json pin(const City& c, const MapFrame& frame) {
    const V3 p = frame.at(c, 0);
    Json o = uiObject(c.name, rect(p, PinSize, PinSize));
    Json dot = uiObject("Image", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}});
    addComponent(dot, "Image", {{"sprite", "Menu/Sprites/Pin"}});
    addChild(o, std::move(dot));
    // The lower edge ends up 8 units below the pin's centre: the flag is 110 high and its centre
    // is raised by 47. It starts inactive, like the route lines.
    Json flag = uiObject("To", {{"anchorMin", {0.5, 0.5}}, {"anchorMax", {0.5, 0.5}}, {"sizeDelta", {FlagSize, FlagSize}},
                                {"anchoredPosition", {FlagSize * 0.19, FlagSize / 2 - 8}}});  // pole foot on the pin
    flag["active"] = false;
    addComponent(flag, "Image", {{"sprite", "Menu/Sprites/Flag"}});
    addChild(o, std::move(flag));
    Json label = uiObject("Name", {{"anchorMin", {0.5, 0.5}}, {"anchorMax", {0.5, 0.5}}, {"sizeDelta", {260, NameSize + 10}},
                                   {"anchoredPosition", {0, -PinSize}}});
    addComponent(label, "Text",
                 {{"text", chinese(c.name)}, {"fontSize", NameSize}, {"color", "#F2F4F5FF"}, {"alignment", 4}});
    addChild(o, std::move(label));
    return o;
}

void fillRouteMap(Json& menuMap, const Json& jobs, const MapLayout& map, std::map<std::string, Json>& files) {
    const Json& rm = jobs.at("routeMap");
    const MapFrame frame{rm.at("origin").at(0), rm.at("origin").at(1), rm.at("from").at(0), rm.at("from").at(1),
                         rm.at("scale")};
    // Starts from an inverted range, so the first city sets all four limits.
    double minX = std::numeric_limits<double>::max(), maxX = -minX, minZ = minX, maxZ = -minX;
    for (const City& c : map.cities) {
        const V3 p = frame.at(c, 0);
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x), minZ = std::min(minZ, p.z), maxZ = std::max(maxZ, p.z);
    }
    const V3 centre{(minX + maxX) / 2, 0, (minZ + maxZ) / 2};

    files["resources/Menu/RouteMap.json"] = {
        {"RenderTexture", {{"width", MapTextureWidth}, {"height", MapTextureHeight}, {"depth", 24}}}};
    // The materials are used further down by this path without "resources/" and ".json"; the two
    // spellings must change together. The render texture above follows the same rule.
    files["resources/Menu/Map/Ground.json"] = ColourMaterial("#1C2A38", 0, "Unlit/Color");
    files["resources/Menu/Map/Road.json"] = ColourMaterial("#5B6B7B", 0, "Unlit/Color");
    files["resources/Menu/Map/Route.json"] = ColourMaterial("#FF9A1A", 0, "Unlit/Color");
    files["resources/Menu/Map/Tractor.json"] = ColourMaterial("#2EE06A", 0, "Unlit/Color");

    // The map camera's rig: a frame lying flat whose local x and y are the map's x and z less
    // the pan origin, the pan mount "NavCam" in it, and "MenuNavCam" under that looking
    // straight down; the map view pans the mount and zooms the field of view. The camera
    // draws without the scene's fog and under the map's own ambient colour.
    Json rig = object("MapCamera", {MapPanOriginX, 0, MapPanOriginZ}, {90, 0, 0});
    // The rig's turn makes local -z point up, so this places the camera 800 above the map. The far
    // plane at 850 still takes in the ground at -3.
    Json mount = object("NavCam", {centre.x - MapPanOriginX, centre.z - MapPanOriginZ, -MapCameraHeight});
    Json camera = object("MenuNavCam");
    addComponent(camera, "Camera",
                 {{"fieldOfView", 70}, {"nearClipPlane", 10}, {"farClipPlane", MapCameraHeight + 50}, {"clearFlags", 2},
                  {"backgroundColor", "#14202BFF"}, {"depth", -5}, {"targetTexture", "Menu/RouteMap"}});
    addComponent(camera, "MenuNavigationCamera", {{"bcolor", "#FFFFFFFF"}});
    addChild(mount, std::move(camera));
    addChild(rig, std::move(mount));
    addChild(menuMap, std::move(rig));
    // The heights set what covers what from above: ground -3, roads -2, routes -1.5, pins 0 and
    // the marker 2.
    Json ground = object("Ground", {centre.x, -3, centre.z});
    plane(ground, maxX - minX + 1600, maxZ - minZ + 1600, "Menu/Map/Ground");  // beyond what the widest view shows
    addChild(menuMap, std::move(ground));

    Json roads = object("Roads");
    for (const Road& r : map.roads)
        addChild(roads, line(r.name(), {frame.at(*map.find(r.from), -2), frame.at(*map.find(r.to), -2)}, RoadWidth,
                             "Menu/Map/Road"));
    addChild(menuMap, std::move(roads));

    // One line per pair of cities, named after the city it starts from and then the other.
    Json navs = object("Navs");
    std::set<std::pair<std::string, std::string>> drawn;
    for (const auto& [from, slots] : jobs.at("slots").items())
        for (const Json& slot : slots) {
            const std::string to = slot.at(0);
            // A job back along the same pair reuses the line. Whichever direction is met first
            // gives the name, so a lookup has to try both AToB and BToA.
            if (drawn.contains({from, to}) || drawn.contains({to, from})) continue;
            drawn.insert({from, to});
            std::vector<V3> points;
            for (const City* c : RoadPath(map, from, to)) points.push_back(frame.at(*c, -1.5));
            Json route = line(from + "To" + to, points, RouteWidth, "Menu/Map/Route");
            route["active"] = false;
            addComponent(route, "Spline");
            // Repeats the line's own points as children P1, P2 and so on in travel order, so the
            // spline and the drawn line follow one path.
            for (std::size_t i = 0; i < points.size(); ++i) addChild(route, object("P" + std::to_string(i + 1), points[i]));
            addChild(navs, std::move(route));
        }
    addChild(menuMap, std::move(navs));

    // Lying flat at the world's origin, so a pin's place on the canvas is its map x and z.
    Json canvas = object("Canvas", {}, {90, 0, 0});
    canvas["layer"] = "UI";
    canvas["rect"] = {{"sizeDelta", {0, 0}}};
    addComponent(canvas, "Canvas", {{"renderMode", 1}});
    Json pins = uiObject("Pins", {{"anchorMin", {0.5, 0.5}}, {"anchorMax", {0.5, 0.5}}, {"sizeDelta", {0, 0}}});
    for (const City& c : map.cities) addChild(pins, pin(c, frame));
    addChild(canvas, std::move(pins));
    addChild(menuMap, std::move(canvas));

    // The current job's marker; it rides its route line.
    Json tractor = object("Tractor", frame.at(*map.find(map.start), 2));
    tractor["active"] = false;
    box(tractor, {18, 4, 28}, "Menu/Map/Tractor");
    addComponent(tractor, "SplineController");
    addChild(menuMap, std::move(tractor));
}

}  // namespace

void AddJobContent(const Json& jobs, const MapLayout& map, std::map<std::string, Json>& files) {
    for (auto& [path, doc] : files) {
        // The closing slash keeps out the materials under "resources/Trucks/". Paints and upgrade
        // items do pass this test, and drop out below for want of children or of a "Static" child.
        const bool vehicle = path.starts_with("resources/Truck/") || path.starts_with("resources/Trailer/");
        if (!vehicle || !doc.contains("children")) continue;
        bool coupled = false;
        for (const Json& c : doc["children"]) coupled = coupled || c.value("name", "") == "Static";
        if (coupled) addCouplingSensor(doc);
    }

    // This reference stays in use while fillRouteMap adds further files. That works because
    // inserting into a std::map leaves the existing values where they are.
    Json& scene = files.at("scenes/Main.json");
    Json& zones = child(root(scene, "Areas"), "Cities");
    Json& depots = child(root(scene, "Map"), "Cities");
    for (const City& c : map.cities) {
        Json slots = Json::array();
        // A city without an entry still gets the component, with an empty list.
        if (jobs.at("slots").contains(c.name))
            for (const Json& s : jobs.at("slots").at(c.name))
                slots.push_back({{"City", cityNumber(s.at(0))}, {"Km", s.at(1)}});
        addComponent(child(zones, c.name), "SetCity", {{"jobs", std::move(slots)}});
        // The path is city, then the city's name with "Repair", then "Jobs". All three must be in
        // the scene already, or child throws.
        addComponent(child(child(child(depots, c.name), c.name + "Repair"), "Jobs"), "OpenJobList");
    }
    fillRouteMap(child(root(scene, "Assets"), "MenuNavigation"), jobs, map, files);
}

}  // namespace contentgen
