// The driver's arithmetic: where to point the wheels, how fast the road ahead allows, and
// whom in the traffic to follow, wait for or keep clear of.
#include <gtest/gtest.h>

#include "game/autopilot/path.h"
#include "game/autopilot/steering.h"

namespace {

using engine::Vector3;
using namespace game::autopilot;

// Headings are unit vectors in the ground plane, with +z ahead and +x to the right, so a target at
// x = 5 has to give a positive steer.
const Vector3 North{0, 0, 1};

TEST(PursuitSteer, TurnsTowardsThePointForwardsAndBackwards) {
    struct Case {
        const char* what;
        Vector3 target;
        float expect;  // sign, or ±1 for full lock
    } cases[] = {
        {"straight ahead", {0, 0, 20}, 0},
        {"ahead to the right", {5, 0, 20}, 0.5f},
        {"ahead to the left", {-5, 0, 20}, -0.5f},
        {"behind to the right, backing", {3, 0, -20}, 0.5f},
        {"right behind, round to the right", {0.5f, 0, -20}, 1},
        {"behind to the left", {-20, 0, -3}, -0.5f},
    };
    for (const Case& c : cases) {
        float s = PursuitSteer({0, 0, 0}, North, c.target, 4, 35);
        // The size of an expected ±0.5 is not checked, only its sign: with -0.5 a steer of -0.01
        // passes as well as one of -0.9. Full lock is compared exactly.
        if (c.expect == 0) EXPECT_NEAR(s, 0, 1e-4) << c.what;
        else if (std::fabs(c.expect) == 1) EXPECT_EQ(s, c.expect) << c.what;
        else EXPECT_GT(s * c.expect, 0) << c.what;
        EXPECT_LE(std::fabs(s), 1) << c.what;
    }
}

TEST(SpeedForBends, CruisesOnTheStraightSlowsForABendAndStopsAtTheEnd) {
    SpeedRules rules;
    Path straight({{0, 0, 0}, {0, 0, 2000}});
    EXPECT_NEAR(SpeedForBends(straight, 0, rules), rules.cruise, 0.1f);
    // The line is 2000 long, so 1995 leaves 5 to run and 1999.5 leaves half a unit; the allowed
    // speed has to shrink with what is left.
    EXPECT_LT(SpeedForBends(straight, 1995, rules), 12) << "the end of the line is close";
    EXPECT_LT(SpeedForBends(straight, 1999.5f, rules), 1);
    Path corner({{0, 0, 0}, {0, 0, 100}, {100, 0, 100}, {100, 0, 1000}});
    // The corner lies 100 along the path: the first reading is taken 100 before it, the second
    // only 10 before it.
    const float far = SpeedForBends(corner, 0, rules), near = SpeedForBends(corner, 90, rules);
    EXPECT_LT(near, far) << "slower close to the corner than far from it";
    EXPECT_LT(near, 30);
}

TEST(FollowSpeed, StandsShortOfTheCarAheadAndKeepsUpWithOneFarAhead) {
    EXPECT_EQ(FollowSpeed(StandingGap - 1, 0), 0);
    // The standing gap itself still counts as too close: the answer is 0 even behind a car moving
    // at 50.
    EXPECT_EQ(FollowSpeed(StandingGap, 50), 0);
    EXPECT_GT(FollowSpeed(200, 60), 60) << "closing in on a car far ahead";
    EXPECT_LT(FollowSpeed(20, 60), 60) << "dropping back from one too close";
}

TEST(PathProject, MeasuresAlongTheLineAndBesideItRightPositive) {
    Path p({{0, 0, 0}, {0, 0, 100}});
    Path::Place right = p.Project({2, 0, 30}), left = p.Project({-3, 0, 60});
    EXPECT_NEAR(right.distance, 30, 1e-3);
    EXPECT_NEAR(right.offset, 2, 1e-3);
    EXPECT_NEAR(left.offset, -3, 1e-3);
    // The nearest point lies at 80, outside the window from 0 to 50, so the result is the window's
    // nearer end.
    EXPECT_NEAR(p.Project({0, 0, 80}, 0, 50).distance, 50, 1e-3) << "kept to the window asked";
}

TEST(ReadTraffic, FollowsItsLaneWaitsForOncomingAndLeavesTheOtherLaneAlone) {
    Path road({{0, 0, 0}, {0, 0, 1000}});
    struct Case {
        const char* what;
        RoadCar car;
        bool leads;
        bool keepsRight;
    } cases[] = {
        {"ahead in our lane, our way", {{0.5f, 0, 60}, North, 50, 2, 2}, true, false},
        {"in the other lane, coming", {{-6, 0, 60}, {0, 0, -1}, 50, 2, 2}, false, false},
        {"on our line, coming", {{0, 0, 50}, {0, 0, -1}, 30, 2, 2}, true, true},
        {"on our line, standing, facing us", {{0, 0, 50}, {0, 0, -1}, 0, 2, 2}, false, true},
        {"crossing under way", {{1, 0, 30}, {1, 0, 0}, 30, 2, 2}, true, false},
        {"behind us", {{0, 0, -20}, North, 50, 2, 2}, false, false},
    };
    for (const Case& c : cases) {
        // Each car is read alone, so no case can hide another. The two cars facing us on our line
        // differ only in speed: at 30 the car is both a leader and one to pass by, at 0 only the
        // latter. A gap of 1e8 or more stands for no leader.
        TrafficAhead t = ReadTraffic(road, 0, 4, {c.car});
        EXPECT_EQ(t.leader.gap < 1e8f, c.leads) << c.what;
        EXPECT_EQ(t.passBy > 0, c.keepsRight) << c.what;
    }
}

TEST(BumperGap, SeesACarAcrossTheWayButNotOneBeside) {
    RoadCar across{{0, 0, 8}, {1, 0, 0}, 0, 2.3f, 2.3f};
    RoadCar beside{{6, 0, 8}, North, 0, 2.3f, 2.3f};
    // The crossing car's centre is 8 ahead, so a gap below 8 shows that more than the distance
    // between centres is counted.
    EXPECT_LT(BumperGap({0, 0, 0}, North, 1.4f, {across}), 8);
    EXPECT_GT(BumperGap({0, 0, 0}, North, 1.4f, {beside}), 1e8f);
}

}  // namespace
