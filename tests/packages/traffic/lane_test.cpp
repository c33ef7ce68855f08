// Lanes: the line traffic drives, its direction, and where a car goes at the end.
#include <set>

#include "tests/packages/traffic/road_fixture.h"
#include "tests/support/fixture.h"

using engine::Vector3;
using traffic::LaneDirection;
using traffic::TrafficLane;
using traffic_fixture::MakeLane;

namespace {
class Lanes : public testing_support::EngineTest {};

void ExpectNear(Vector3 a, Vector3 b) { EXPECT_LT(Vector3::Distance(a, b), 1e-3f) << a << " vs " << b; }
}  // namespace

TEST_F(Lanes, RunThroughTheirWaypointsInOrderOrBackward) {
    const std::vector<Vector3> bend{{0, 0, 0}, {0, 0, 30}, {40, 0, 30}};
    for (LaneDirection direction : {LaneDirection::Forward, LaneDirection::Backward}) {
        SCOPED_TRACE(direction == LaneDirection::Forward ? "forward" : "backward");
        TrafficLane* lane = MakeLane("Bend", bend, direction);
        const bool forward = direction == LaneDirection::Forward;
        EXPECT_FLOAT_EQ(lane->length(), 70);
        ExpectNear(lane->path().PointAt(0), forward ? bend[0] : bend[2]);
        ExpectNear(lane->path().PointAt(30), forward ? bend[1] : Vector3{10, 0, 30});
        ExpectNear(lane->path().DirectionAt(50), forward ? Vector3::right() : Vector3::back());
        // Past the end the line carries straight on, so an overhanging rig has a place.
        ExpectNear(lane->path().PointAt(80), forward ? Vector3{50, 0, 30} : Vector3{0, 0, -10});

        // A position beside the lane is measured along it and away from it.
        const auto p = lane->path().Project({42, 0, 28});
        EXPECT_NEAR(p.distance, forward ? 70 : 0, 1e-3f);
        EXPECT_NEAR(p.offset, std::sqrt(8.0f), 1e-3f);
    }
}

TEST_F(Lanes, MovedWaypointsAreFollowedFromTheNextFrame) {
    TrafficLane* lane = MakeLane("Ramp", {{0, 0, 0}, {0, 0, 10}});
    EXPECT_FLOAT_EQ(lane->length(), 10);
    lane->transform()->GetChild(1)->setPosition({0, 0, 25});
    step();
    EXPECT_FLOAT_EQ(lane->length(), 25);
}

TEST_F(Lanes, CarsGoOnOnlyIntoOpenLinkedLanes) {
    TrafficLane* in = MakeLane("In", {{0, 0, 0}, {0, 0, 50}});
    TrafficLane* left = MakeLane("Left", {{0, 0, 50}, {-20, 0, 70}});
    TrafficLane* right = MakeLane("Right", {{0, 0, 50}, {20, 0, 70}});
    TrafficLane* stub = MakeLane("Stub", {{0, 0, 50}});  // one waypoint: not a road
    in->next = {left, right, stub, nullptr};

    std::set<TrafficLane*> taken;
    for (int i = 0; i < 40; ++i) taken.insert(in->PickNext());
    EXPECT_EQ(taken, (std::set<TrafficLane*>{left, right}));

    // A lane whose map region is switched off is no way on; with none left it is a dead end.
    right->gameObject()->SetActive(false);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(in->PickNext(), left);
    left->setEnabled(false);
    EXPECT_EQ(in->PickNext(), nullptr);
    EXPECT_TRUE(engine::Debug::contains("Traffic lane 'Stub'"));
}
