#pragma once
// One lane of a road piece. Its waypoints are the children of its object, in order; traffic
// drives them from the first to the last (or from the last to the first when the lane runs
// Backward, so both carriageways of a piece can share one list of points). At the end a
// car carries on into one of the next lanes, picked at random among those whose road is
// switched on. Waypoints sit on the road surface; moving one is picked up the next frame.
#include <vector>

#include "engine/core/component.h"
#include "packages/traffic/lane_path.h"

namespace traffic {

enum class LaneDirection { Forward, Backward };  // 0 and 1 in content

class TrafficLane : public engine::Component {
public:
    LaneDirection direction = LaneDirection::Forward;
    float speedLimit = 80;  // km/h
    float width = 3.5f;     // metres, across the lane
    // The last metres of the lane cross a square the player's truck works on (a city's
    // plaza, where every road's lanes meet in the middle, at the lane's end): traffic waits
    // at the square's edge while the truck is within this many metres of the middle, rather
    // than driving up to its bumper or standing in its way. 0: none.
    float giveWayBefore = 0;
    std::vector<engine::Handle<TrafficLane>> next;

    // The lane's line in world space, in driving order.
    const LanePath& path() const;
    float length() const { return path().length(); }
    // Traffic uses a lane only while its road is switched on and it is long enough to drive.
    bool isOpen() const;
    // A random open lane of `next`, or null at a dead end.
    TrafficLane* PickNext() const;

    // Every lane that is enabled on an active object, in no particular order. Kept as lanes
    // switch on and off: the map is too big to search for them while driving.
    static const std::vector<TrafficLane*>& ActiveLanes();

    ~TrafficLane() override;
    void Fields(engine::FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void rebuildIfMoved() const;

    mutable LanePath path_;
    mutable std::vector<std::uint64_t> builtFrom_;  // waypoint transform versions
    mutable LaneDirection builtDirection_ = LaneDirection::Forward;
    mutable std::uint64_t checkedFrame_ = ~std::uint64_t{0};
    mutable bool built_ = false;
};

}  // namespace traffic
