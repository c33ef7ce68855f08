// Traffic on the move: following, stopping behind the player's truck, going on from lane
// to lane and leaving the road at a dead end.
#include "packages/traffic/traffic_flow.h"
#include "tests/packages/traffic/road_fixture.h"
#include "tests/support/fixture.h"

using engine::GameObject;
using engine::Vector3;
using traffic::RoadObstacle;
using traffic::TrafficCar;
using traffic::TrafficFlow;
using traffic::TrafficLane;
using traffic_fixture::MakeLane;

namespace {
constexpr float kDt = 1.0f / 60.0f;

class Driving : public testing_support::EngineTest {
protected:
    TrafficCar* car(const std::string& name, TrafficLane* lane, float distance) {
        auto* c = GameObject::Create(name)->AddComponent<TrafficCar>();
        c->Place(lane, distance);
        cars.push_back(c);
        return c;
    }
    // Bumper-to-bumper gap from a car to something whose rear is at z (all driving north).
    static float gapTo(const TrafficCar* c, float rearZ) { return rearZ - (c->transform()->position().z + c->frontReach()); }
    static float rearOf(const TrafficCar* c) { return c->transform()->position().z - c->rearReach(); }

    TrafficFlow flow;
    std::vector<TrafficCar*> cars;
    std::vector<RoadObstacle> obstacles;
};
}  // namespace

TEST_F(Driving, StopsBehindTheStandingTruckKeepsItsGapAndDrivesOnWhenItClears) {
    auto road = traffic_fixture::MakeStraightRoad(3, 100);
    TrafficCar* first = car("First", road.northbound[0], 40);
    TrafficCar* second = car("Second", road.northbound[0], 10);
    // The player's truck stands in the lane of the next piece, beyond the first car's lane.
    const RoadObstacle truck{{1.75f, 0, 150}, Vector3::forward(), {}, 7.5f, 2.6f};
    const float truckRear = 150 - 3.75f;
    obstacles = {truck};

    float closest = 1e9f, closestBehind = 1e9f;
    for (int i = 0; i < 60 * 30; ++i) {
        flow.Step(cars, obstacles, kDt);
        closest = std::min(closest, gapTo(first, truckRear));
        closestBehind = std::min(closestBehind, gapTo(second, rearOf(first)));
    }
    EXPECT_LT(first->speed(), 0.05f);
    EXPECT_LT(second->speed(), 0.05f);
    EXPECT_EQ(first->lane(), road.northbound[1]);
    // Standing a little over its standing gap behind, and never closer on the way in.
    EXPECT_NEAR(gapTo(first, truckRear), first->minGap, 0.5f);
    EXPECT_NEAR(gapTo(second, rearOf(first)), second->minGap, 0.5f);
    EXPECT_GT(closest, first->minGap * 0.8f);
    EXPECT_GT(closestBehind, second->minGap * 0.8f);

    // The truck drives off: the queue moves again, past where it stood.
    obstacles.clear();
    for (int i = 0; i < 60 * 8; ++i) flow.Step(cars, obstacles, kDt);
    EXPECT_GT(first->speed(), 10);
    EXPECT_GT(second->speed(), 10);
    EXPECT_GT(second->transform()->position().z, 150);
}

TEST_F(Driving, TheTruckBesideTheLaneOrBehindACarDoesNotStopIt) {
    auto road = traffic_fixture::MakeStraightRoad(2, 100);
    TrafficCar* c = car("Passing", road.northbound[0], 20);
    obstacles = {
        {{-1.75f, 0, 80}, Vector3::back(), {0, 0, -20}, 7.5f, 2.6f},  // oncoming, in its own lane
        {{1.75f, 0, 5}, Vector3::forward(), {}, 7.5f, 2.6f},          // standing behind the car
    };
    for (int i = 0; i < 60 * 4; ++i) flow.Step(cars, obstacles, kDt);
    EXPECT_NEAR(c->speed(), c->cruiseSpeed(), 0.5f);
}

TEST_F(Driving, CarsCarryOnIntoLinkedLanesAndLeaveTheRoadAtADeadEnd) {
    TrafficLane* in = MakeLane("In", {{0, 0, 0}, {0, 0, 60}});
    TrafficLane* bend = MakeLane("Bend", {{0, 0, 60}, {10, 0, 70}, {40, 0, 70}});
    TrafficLane* closed = MakeLane("Closed", {{0, 0, 60}, {-40, 0, 60}});
    in->next = {bend, closed};
    closed->gameObject()->SetActive(false);  // its map region is switched off

    TrafficCar* c = car("Runner", in, 0);
    c->length = 4;
    Vector3 last = c->transform()->position();
    float longestStep = 0;
    bool sawBend = false;
    for (int i = 0; i < 60 * 10 && c->onRoad(); ++i) {
        flow.Step(cars, obstacles, kDt);
        if (!c->onRoad()) break;
        sawBend = sawBend || c->lane() == bend;
        longestStep = std::max(longestStep, Vector3::Distance(last, c->transform()->position()));
        last = c->transform()->position();
    }
    EXPECT_TRUE(sawBend);
    // No jump where one lane ends and the next begins.
    EXPECT_LT(longestStep, 80 / 3.6f * kDt * 1.05f);
    // Past the end of the bend there is no lane: the car went back to the pool.
    EXPECT_FALSE(c->onRoad());
    EXPECT_FALSE(c->gameObject()->activeSelf());
    EXPECT_GT(last.x, 35);
}

TEST_F(Driving, ACarWhoseRoadIsSwitchedOffLeavesIt) {
    auto road = traffic_fixture::MakeStraightRoad(2, 100);
    TrafficCar* c = car("Stranded", road.northbound[0], 50);
    road.northbound[0]->gameObject()->SetActive(false);
    flow.Step(cars, obstacles, kDt);
    EXPECT_FALSE(c->gameObject()->activeSelf());
    EXPECT_EQ(c->lane(), nullptr);
}

// A lane north across a square into its middle, on east out of it: traffic waits at the
// square's edge while the player's rig is on the square, and only then.
TEST_F(Driving, OnASquareTrafficWaitsAtTheEdgeWhileTheTruckIsOnIt) {
    constexpr float kSquare = 150;  // the last metres of the way in, from the edge at z = -150
    struct Case {
        const char* what;
        Vector3 truck;
        bool givenWay;
        float carAt;  // along the way in (its edge at 150)
        bool waits;
    };
    const Case cases[] = {
        {"beside its way over the square, clear of its lane", {8, 0, -60}, true, 60, true},
        {"across the start of the lane it goes on to", {60, 0, 5}, true, 60, true},
        {"on the square, far from its way", {-100, 0, -100}, true, 60, true},
        {"off the square, beside the road", {-170, 0, -60}, true, 60, false},
        {"behind it, short of the edge", {0, 0, -175}, true, 140, false},
        {"beside its way, the car already on the square", {8, 0, -60}, true, 155, false},
        {"a trailer left standing beside its way", {8, 0, -60}, false, 60, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TrafficLane* in = MakeLane(std::string("In ") + c.what, {{0, 0, -300}, {0, 0, -200}, {0, 0, 0}});
        TrafficLane* out = MakeLane(std::string("Out ") + c.what, {{0, 0, 0}, {150, 0, 0}, {400, 0, 0}});
        in->giveWayBefore = kSquare;
        in->next = {out};
        cars.clear();
        TrafficCar* runner = car(std::string("Runner ") + c.what, in, c.carAt);
        RoadObstacle truck{c.truck, Vector3::forward(), {}, 7.5f, 2.6f};
        truck.givenWay = c.givenWay;
        obstacles = {truck};
        auto front = [&] { return runner->lane() == in ? runner->distance() + runner->frontReach() : 1e9f; };
        float furthest = 0;
        for (int i = 0; i < 60 * 20 && runner->onRoad(); ++i) {
            flow.Step(cars, obstacles, kDt);
            furthest = std::max(furthest, front());
        }
        if (c.waits) {
            EXPECT_EQ(runner->lane(), in);
            EXPECT_LT(runner->speed(), 0.05f);
            EXPECT_LE(furthest, 300 - kSquare + 0.01f) << "never over the edge";
            EXPECT_GT(front(), 300 - kSquare - runner->minGap - 1) << "standing at the edge, not short of it";
            // The truck drives off the square: the car goes on across it.
            obstacles.clear();
            for (int i = 0; i < 60 * 20 && runner->lane() == in; ++i) flow.Step(cars, obstacles, kDt);
        }
        EXPECT_EQ(runner->lane(), out) << "over the square and out of it";
        runner->gameObject()->SetActive(false);
    }
}
