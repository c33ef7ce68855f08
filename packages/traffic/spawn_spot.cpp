#include "packages/traffic/spawn_spot.h"

#include "engine/math/random.h"
#include "packages/traffic/traffic_car.h"

namespace traffic {

using engine::Vector3;

namespace {
constexpr int kTries = 24;
constexpr int kTriesAheadOnly = 18;    // after these, a place behind the truck will do
constexpr float kSpawnClearance = 10;  // metres between a new car and the nearest one

float reach(const TrafficCar& car) { return engine::Mathf::Max(car.frontReach(), car.rearReach()); }

// Oncoming traffic passes beside the spot; only cars going the same way can be in it.
bool isFree(Vector3 spot, Vector3 heading, const TrafficCar& newcomer, const std::vector<TrafficCar*>& onRoad) {
    for (const TrafficCar* car : onRoad) {
        if (Vector3::Dot(car->transform()->forward(), heading) < -0.5f) continue;
        const float needed = reach(*car) + reach(newcomer) + kSpawnClearance;
        if ((car->transform()->position() - spot).sqrMagnitude() < needed * needed) return false;
    }
    return true;
}
}  // namespace

std::optional<SpawnSpot> FindSpawnSpot(const std::vector<TrafficLane*>& lanes, const SpawnArea& area,
                                       const TrafficCar& newcomer, const std::vector<TrafficCar*>& onRoad) {
    std::vector<TrafficLane*> nearby, ahead;
    for (TrafficLane* lane : lanes) {
        if (!lane->isOpen()) continue;
        const LanePath& path = lane->path();
        const float fromCenter = Vector3::Distance(path.center(), area.center);
        if (fromCenter - path.radius() > area.farthest || fromCenter + path.radius() < area.nearest) continue;
        nearby.push_back(lane);
        if (Vector3::Dot(path.center() - area.center, area.forward) + path.radius() > 0) ahead.push_back(lane);
    }
    if (nearby.empty()) return std::nullopt;

    for (int attempt = 0; attempt < kTries; ++attempt) {
        const bool aheadOnly = attempt < kTriesAheadOnly;
        const std::vector<TrafficLane*>& from = aheadOnly && !ahead.empty() ? ahead : nearby;
        TrafficLane* lane = from[engine::Random::Range(0, static_cast<int>(from.size()))];
        const LanePath& path = lane->path();
        // Draw from the stretch of the lane that can lie in the ring, first only from its
        // part ahead. Along the lane from its point nearest the truck, a point is at most
        // that far plus the way there from the truck, and on a straight lane at least the
        // way there less that.
        const LanePath::Projection nearest = path.Project(area.center);
        const float reachIn = engine::Mathf::Max(0.0f, area.nearest - nearest.offset);
        const float reachOut = area.farthest + nearest.offset;
        float lo = nearest.distance - reachOut, hi = nearest.distance + reachOut;
        if (aheadOnly) {
            if (Vector3::Dot(path.DirectionAt(nearest.distance), area.forward) >= 0) lo = nearest.distance + reachIn;
            else hi = nearest.distance - reachIn;
        }
        lo = engine::Mathf::Max(0.0f, lo);
        hi = engine::Mathf::Min(path.length(), hi);
        if (lo >= hi) continue;
        const float distance = engine::Random::Range(lo, hi);
        const Vector3 spot = path.PointAt(distance);
        const float away = Vector3::Distance(spot, area.center);
        if (away < area.nearest || away > area.farthest) continue;
        if (aheadOnly && Vector3::Dot(spot - area.center, area.forward) <= 0) continue;
        if (!isFree(spot, path.DirectionAt(distance), newcomer, onRoad)) continue;
        return SpawnSpot{lane, distance};
    }
    return std::nullopt;
}

}  // namespace traffic
