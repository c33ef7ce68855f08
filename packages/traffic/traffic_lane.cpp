/*
 * Turns a lane's child waypoints into a drivable path and keeps the shared list of enabled lanes.
 * Reading the path or its length goes through a lazy rebuild, which compares the waypoints'
 * transform versions and the direction with those last built from, so the cached path is replaced
 * only after a change. Whether a lane is open, and so whether it can be picked as a next lane,
 * rests on that length.
 */
#include "packages/traffic/traffic_lane.h"

#include <algorithm>

#include "engine/app/debug.h"
#include "engine/core/gameobject.h"
#include "engine/core/registry.h"
#include "engine/math/random.h"
#include "engine/time/time.h"

namespace traffic {

namespace {
constexpr float kShortestLane = 0.5f;  // metres; shorter lanes are content mistakes

// Created on first use, so it exists by the time the first lane enables itself.
std::vector<TrafficLane*>& activeLanes() {
    static std::vector<TrafficLane*> lanes;
    return lanes;
}
void forget(TrafficLane* lane) { std::erase(activeLanes(), lane); }
}  // namespace

const std::vector<TrafficLane*>& TrafficLane::ActiveLanes() { return activeLanes(); }

TrafficLane::~TrafficLane() { forget(this); }

void TrafficLane::OnEnable() { activeLanes().push_back(this); }

void TrafficLane::OnDisable() { forget(this); }

void TrafficLane::rebuildIfMoved() const {
    // Cars ask for the path many times a frame; the waypoints are looked at once.
    const std::uint64_t frame = engine::Time::frameCount();
    if (built_ && checkedFrame_ == frame) return;
    checkedFrame_ = frame;
    const auto& waypoints = transform()->children();
    // Differing counts settle the matter here, so the loop never indexes past builtFrom_.
    bool same = built_ && builtDirection_ == direction && waypoints.size() == builtFrom_.size();
    for (std::size_t i = 0; same && i < waypoints.size(); ++i) same = waypoints[i]->version() == builtFrom_[i];
    if (same) return;

    builtFrom_.clear();
    std::vector<engine::Vector3> points;
    for (const engine::Transform* w : waypoints) {
        builtFrom_.push_back(w->version());
        points.push_back(w->position());
    }
    // Only the points are turned round; builtFrom_ stays in child order, as the comparison above
    // expects.
    if (direction == LaneDirection::Backward) std::reverse(points.begin(), points.end());
    path_ = LanePath(std::move(points));
    builtDirection_ = direction;
    built_ = true;
    if (path_.length() < kShortestLane)
        engine::Debug::LogWarning("Traffic lane '{}' has {} waypoints and is {:.2f} m long; traffic will not use it",
                                  gameObject()->path(), waypoints.size(), path_.length());
}

const LanePath& TrafficLane::path() const {
    rebuildIfMoved();
    return path_;
}

bool TrafficLane::isOpen() const { return isActiveAndEnabled() && length() >= kShortestLane; }

// Closed lanes are dropped before the draw: with three listed and one closed, the index is drawn
// from two. A lane listed twice counts twice.
TrafficLane* TrafficLane::PickNext() const {
    std::vector<TrafficLane*> open;
    for (const auto& lane : next)
        if (lane && lane->isOpen()) open.push_back(lane.get());
    return open.empty() ? nullptr : open[engine::Random::Range(0, static_cast<int>(open.size()))];
}

void TrafficLane::Fields(engine::FieldVisitor& v) {
    Component::Fields(v);
    v("direction", direction);
    v("speedLimit", speedLimit);
    v("width", width);
    v("giveWayBefore", giveWayBefore);
    v("next", next);
}

LH_REGISTER_COMPONENT(TrafficLane, t) {}

}  // namespace traffic
