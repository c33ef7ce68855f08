#include "game/autopilot/targets.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/scene.h"
#include "engine/math/mathf.h"
#include "engine/physics/collider.h"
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

Path LaidRoute(bool longWay) {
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
    return Path(RoundThePlazas(points, longWay));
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

float DepotBuilding::distance(Vector3 p) const {
    const float dx = std::max({x0 - p.x, 0.0f, p.x - x1}), dz = std::max({z0 - p.z, 0.0f, p.z - z1});
    return std::sqrt(dx * dx + dz * dz);
}

std::vector<DepotBuilding> DepotBuildings(const std::string& city) {
    std::vector<DepotBuilding> out;
    GameObject* depot = ChildAt(SceneObject("Map"), "Cities/" + city + "/" + city + "Repair");
    if (!depot) return out;
    for (engine::BoxCollider* box : depot->GetComponentsInChildren<engine::BoxCollider>(true)) {
        if (box->isTrigger) continue;
        const Vector3 m = box->transform()->TransformPoint(box->center), half = box->size * 0.5f;
        out.push_back({m.x - half.x, m.z - half.z, m.x + half.x, m.z + half.z});
    }
    return out;
}

std::vector<Vector3> AroundTheCentre(Vector3 from, Vector3 to, bool longWay) {
    constexpr float Inner = 70;    // metres from the centre the way round keeps to
    constexpr float Edge = 156;    // and the farthest out it goes, inside the plaza's kerb
    constexpr float KeepOff = 8;   // metres from a building's wall
    std::vector<Vector3> arc;
    const std::string city = NearestCity(from);
    if (city.empty() || city != NearestCity(to) || !InsideACity(from) || !InsideACity(to)) return arc;
    const std::vector<DepotBuilding> buildings = DepotBuildings(city);
    const Vector3 c = CityCentre(city);
    const float r0 = std::max(75.0f, FlatDistance(from, c)), r1 = std::max(75.0f, FlatDistance(to, c));
    const float a0 = std::atan2(from.x - c.x, from.z - c.z), a1 = std::atan2(to.x - c.x, to.z - c.z);
    float turn = a1 - a0;
    while (turn > engine::Mathf::PI) turn -= 2 * engine::Mathf::PI;
    while (turn < -engine::Mathf::PI) turn += 2 * engine::Mathf::PI;
    if (longWay) turn += turn > 0 ? -2 * engine::Mathf::PI : 2 * engine::Mathf::PI;
    const int steps = int(std::fabs(turn) * std::max(r0, r1) / 5);
    // (a short way round dips in less)
    const float inner = std::max(Inner, std::min(r0, r1) - 0.5f * std::fabs(turn) * std::max(r0, r1));
    for (int i = 1; i < steps; ++i) {
        float t = float(i) / float(steps);
        // In to the open middle of the plaza soon after the start and out again near the end:
        // the yards, stations and bays lie further out, round its edge.
        float a = a0 + turn * t;
        float r = inner + (r0 - inner) * std::max(0.0f, 1 - t / 0.2f) + (r1 - inner) * std::max(0.0f, 1 - (1 - t) / 0.2f);
        auto at = [&](float radius) { return Vector3{c.x + radius * std::sin(a), from.y + (to.y - from.y) * t, c.z + radius * std::cos(a)}; };
        auto blocked = [&](Vector3 p) {
            for (const DepotBuilding& b : buildings)
                if (b.distance(p) < KeepOff) return true;
            return false;
        };
        // Past a depot's buildings: round their outside, by the plaza's edge, or else inside them.
        float radius = r;
        while (blocked(at(radius)) && radius < Edge) radius += 3;
        if (blocked(at(radius))) for (radius = r; blocked(at(radius)) && radius > 40; radius -= 3) {}
        arc.push_back(at(radius));
    }
    return arc;
}

std::vector<Vector3> RoundThePlazas(const std::vector<Vector3>& route, bool longWay) {
    if (route.size() < 3) return route;
    const std::string from = NearestCity(route.front()), to = NearestCity(route.back());
    const Vector3 a = CityCentre(from), b = CityCentre(to);
    // Metres from the centre where the road is joined or left: on a ring well inside the
    // plaza, unless the road leaves past the depot's buildings, where it is at the plaza's edge.
    auto outFor = [&route](const std::string& city, Vector3 centre, bool first) {
        Vector3 road = centre, depot;
        if (first) {
            for (const Vector3& p : route)
                if (FlatDistance(p, centre) > 150) { road = p; break; }
        } else {
            for (auto it = route.rbegin(); it != route.rend(); ++it)
                if (FlatDistance(*it, centre) > 150) { road = *it; break; }
        }
        if (!DepotPoint(city, depot)) return 100.0f;
        const float toRoad = std::atan2(road.x - centre.x, road.z - centre.z), toDepot = std::atan2(depot.x - centre.x, depot.z - centre.z);
        return std::fabs(engine::Mathf::DeltaAngle(toRoad * engine::Mathf::Rad2Deg, toDepot * engine::Mathf::Rad2Deg)) < 30 ? 165.0f : 100.0f;
    };
    const float outA = outFor(from, a, true), outB = outFor(to, b, false);
    // Through the origin's centre, then out along the road to the first point past the ring.
    std::size_t i = 0;
    while (i < route.size() && FlatDistance(route[i], a) > 10) ++i;
    while (i < route.size() && FlatDistance(route[i], a) < outA) ++i;
    std::size_t j = route.size() - 1;
    while (j > i && FlatDistance(route[j], b) > 10) --j;
    while (j > i && FlatDistance(route[j], b) < outB) --j;
    if (i >= j) return route;
    // Joined and left on the ring itself, not at the next point of the road out, which may
    // lie at the plaza's edge: that is where traffic waits for the truck to be off its way.
    auto onTheRing = [](Vector3 inside, Vector3 outside, Vector3 centre, float out) {
        float lo = 0, hi = 1;
        for (int k = 0; k < 24; ++k) {
            float mid = (lo + hi) / 2;
            (FlatDistance(inside + (outside - inside) * mid, centre) < out ? lo : hi) = mid;
        }
        return inside + (outside - inside) * hi;
    };
    const Vector3 joined = i > 0 ? onTheRing(route[i - 1], route[i], a, outA) : route[i];
    const Vector3 left = j + 1 < route.size() ? onTheRing(route[j + 1], route[j], b, outB) : route[j];
    std::vector<Vector3> out{route.front()};
    for (const Vector3& p : AroundTheCentre(route.front(), joined, longWay)) out.push_back(p);
    out.push_back(joined);
    out.insert(out.end(), route.begin() + std::ptrdiff_t(i), route.begin() + std::ptrdiff_t(j) + 1);
    out.push_back(left);
    for (const Vector3& p : AroundTheCentre(left, route.back(), longWay)) out.push_back(p);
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

Path ApproachToTrailer(Vector3 truck, const Coupling& trailer, float standOff, bool longWay) {
    const Vector3 f = trailer.forward;
    Vector3 side{f.z, 0, -f.x};
    Vector3 rel = truck - trailer.point;
    if (rel.x * side.x + rel.z * side.z < 0) side = side * -1.0f;
    const Vector3 c = trailer.point;
    std::vector<Vector3> points{truck};
    const Vector3 first = c + f * (standOff * 0.45f) + side * 12.0f;
    for (const Vector3& p : AroundTheCentre(truck, first, longWay)) points.push_back(p);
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
