#include "game/autopilot/targets.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/scene.h"
#include "engine/math/mathf.h"
#include "game/cockpit/scene_paths.h"
#include "game/persistence/custom.h"
#include "game/scene/navigation_path.h"
#include "packages/traffic/traffic_car.h"

namespace game::autopilot {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {

constexpr float CityHalfSize = 200;  // the city zones are 400 m squares

Vector3 flat(Vector3 v) {
    v.y = 0;
    float m = v.magnitude();
    return m > 0 ? v / m : Vector3{0, 0, 1};
}

}  // namespace

std::string NearestCity(Vector3 position) {
    std::string best;
    float nearest = std::numeric_limits<float>::max();
    for (const auto& c : Custom::AllCities) {
        std::string name(c.english);
        GameObject* zone = SceneObject("Areas/Cities/" + name);
        if (!zone) continue;
        float d = FlatDistance(zone->transform()->position(), position);
        if (d < nearest) {
            nearest = d;
            best = name;
        }
    }
    return best;
}

Vector3 CityCentre(const std::string& city) {
    GameObject* zone = SceneObject("Areas/Cities/" + city);
    return zone ? zone->transform()->position() : Vector3{};
}

bool InsideACity(Vector3 position) {
    std::string city = NearestCity(position);
    if (city.empty()) return false;
    Vector3 c = CityCentre(city);
    return std::fabs(position.x - c.x) < CityHalfSize && std::fabs(position.z - c.z) < CityHalfSize;
}

bool DepotPoint(const std::string& city, Vector3& out) {
    GameObject* depot = ChildAt(SceneObject("Map"), "Cities/" + city + "/" + city + "Repair/Jobs");
    if (!depot) return false;
    out = depot->transform()->position();
    return true;
}

bool StationPoint(const std::string& city, const std::string& type, Vector3& out) {
    GameObject* station = SceneObject("Stations/" + city + type);
    if (!station) return false;
    out = station->transform()->position();
    return true;
}

Path LaidRoute() {
    GameObject* route = engine::Scene::Find("NavigationPath");
    if (!route) return {};
    std::vector<std::vector<Vector3>> pieces;
    for (Transform* piece : route->transform()->children()) {
        std::vector<Vector3> p;
        for (Transform* c : piece->children()) p.push_back(c->position());
        if (p.size() < 2) continue;
        auto* nav = piece->gameObject()->GetComponent<NavigationPath>();
        const std::string& name = piece->gameObject()->name();
        if ((nav && !nav->IsArrowsStraight) || name.find("Enter") != std::string::npos ||
            name.find("enter") != std::string::npos)
            std::reverse(p.begin(), p.end());
        pieces.push_back(std::move(p));
    }
    if (pieces.empty()) return {};
    // (pieces are chained below, then their ends in the plazas taken round the centres)
    // The way out of the origin comes first; each next piece starts where the last one ends.
    std::vector<bool> used(pieces.size(), false);
    std::vector<Vector3> points;
    std::size_t at = 0;
    for (std::size_t n = 0; n < pieces.size(); ++n) {
        used[at] = true;
        points.insert(points.end(), pieces[at].begin(), pieces[at].end());
        std::size_t next = pieces.size();
        float nearest = 10;
        for (std::size_t i = 0; i < pieces.size(); ++i)
            if (!used[i] && FlatDistance(pieces[i].front(), points.back()) < nearest) {
                nearest = FlatDistance(pieces[i].front(), points.back());
                next = i;
            }
        if (next == pieces.size()) break;
        at = next;
    }
    return Path(RoundThePlazas(points));
}

bool TrailerCoupling(Coupling& out) {
    GameObject* trailer = engine::Scene::FindWithTag("Trailer");
    Transform* point = trailer ? trailer->transform()->Find("Static/ConnectPoint") : nullptr;
    if (!point) return false;
    out.point = point->position();
    out.forward = flat(trailer->transform()->forward());
    return true;
}

bool TruckCoupling(const GameObject* truck, Coupling& out) {
    Transform* point = truck ? truck->transform()->Find("Static/ConnectPoint") : nullptr;
    if (!point) return false;
    out.point = point->position();
    out.forward = flat(truck->transform()->forward());
    return true;
}

std::vector<Vector3> AroundTheCentre(Vector3 from, Vector3 to) {
    std::vector<Vector3> arc;
    const std::string city = NearestCity(from);
    if (city.empty() || city != NearestCity(to) || !InsideACity(from) || !InsideACity(to)) return arc;
    const Vector3 c = CityCentre(city);
    const float r0 = std::max(75.0f, FlatDistance(from, c)), r1 = std::max(75.0f, FlatDistance(to, c));
    const float a0 = std::atan2(from.x - c.x, from.z - c.z), a1 = std::atan2(to.x - c.x, to.z - c.z);
    float turn = a1 - a0;
    while (turn > engine::Mathf::PI) turn -= 2 * engine::Mathf::PI;
    while (turn < -engine::Mathf::PI) turn += 2 * engine::Mathf::PI;
    const int steps = int(std::fabs(turn) * std::max(r0, r1) / 12);
    for (int i = 1; i < steps; ++i) {
        float t = float(i) / float(steps);
        float a = a0 + turn * t, r = r0 + (r1 - r0) * t;
        arc.push_back({c.x + r * std::sin(a), from.y + (to.y - from.y) * t, c.z + r * std::cos(a)});
    }
    return arc;
}

std::vector<Vector3> RoundThePlazas(const std::vector<Vector3>& route) {
    constexpr float Out = 100;  // metres from the centre where the road is joined and left
    if (route.size() < 3) return route;
    const std::string from = NearestCity(route.front()), to = NearestCity(route.back());
    const Vector3 a = CityCentre(from), b = CityCentre(to);
    // Through the origin's centre, then out along the road to the first point past the ring.
    std::size_t i = 0;
    while (i < route.size() && FlatDistance(route[i], a) > 10) ++i;
    while (i < route.size() && FlatDistance(route[i], a) < Out) ++i;
    std::size_t j = route.size() - 1;
    while (j > i && FlatDistance(route[j], b) > 10) --j;
    while (j > i && FlatDistance(route[j], b) < Out) --j;
    if (i >= j) return route;
    std::vector<Vector3> out{route.front()};
    for (const Vector3& p : AroundTheCentre(route.front(), route[i])) out.push_back(p);
    out.insert(out.end(), route.begin() + std::ptrdiff_t(i), route.begin() + std::ptrdiff_t(j) + 1);
    for (const Vector3& p : AroundTheCentre(route[j], route.back())) out.push_back(p);
    out.push_back(route.back());
    return out;
}

std::vector<RoadCar> TrafficCars() {
    std::vector<RoadCar> cars;
    // The spawner keeps every car it drives under one container.
    static engine::Handle<GameObject> container;
    if (!container) container = engine::Scene::Find("TrafficCarsContainer");
    if (!container) return cars;
    for (Transform* child : container->transform()->children()) {
        auto* car = child->gameObject()->GetComponent<traffic::TrafficCar>();
        if (!car || !car->onRoad()) continue;
        RoadCar c;
        c.position = car->transform()->position();
        c.forward = flat(car->transform()->forward());
        c.speed = car->speed() * 3.6f;
        c.frontReach = car->frontReach();
        c.rearReach = car->rearReach();
        cars.push_back(c);
    }
    return cars;
}

Path ApproachToTrailer(Vector3 truck, const Coupling& trailer, float standOff) {
    const Vector3 f = trailer.forward;
    Vector3 side{f.z, 0, -f.x};
    Vector3 rel = truck - trailer.point;
    if (rel.x * side.x + rel.z * side.z < 0) side = side * -1.0f;
    const Vector3 c = trailer.point;
    std::vector<Vector3> points{truck};
    const Vector3 first = c + f * (standOff * 0.45f) + side * 12.0f;
    for (const Vector3& p : AroundTheCentre(truck, first)) points.push_back(p);
    // From behind the trailer, swing wide round it; from ahead, come straight in.
    Vector3 last = points.back() - c;
    if (last.x * f.x + last.z * f.z < standOff * 0.5f) points.push_back(c - f * 6.0f + side * 16.0f);
    points.push_back(first);
    points.push_back(c + f * (standOff * 0.8f) + side * 3.0f);
    points.push_back(c + f * standOff);
    points.push_back(c + f * (standOff + 5));
    return Path(std::move(points));
}

}  // namespace game::autopilot
