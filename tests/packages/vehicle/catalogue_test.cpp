// The game's own trucks and trailers on a flat road: every rig runs straight flat out, the
// heaviest load stays upright through a lane change, and the tractor handles like one: a
// truck's top speed, tyres that let go before a bare tractor tips, a tall load that tips
// before its tyres let go, a steering lock that keeps a held key from doing either, and a
// loaded pull-away that keeps the steered wheels on the road.
#include "packages/vehicle/wheel.h"
#include "tests/packages/vehicle/catalogue_rig.h"
#include "tests/support/fixture.h"

using namespace catalogue_rig;

namespace {

class Catalogue : public testing_support::EngineTest {
protected:
    Track track{rt};

    // The trailer whose template says most about it: the most of a Rigidbody field.
    static std::string mostOf(float (*measure)(const Rigidbody&)) {
        std::string best;
        float most = -1e9f;
        for (const std::string& name : models("Trailer"))
            if (auto* rb = engine::Resources::Load<Rigidbody>("Trailer/" + name))
                if (measure(*rb) > most) {
                    most = measure(*rb);
                    best = name;
                }
        return best;
    }
    static std::string heaviest() {
        return mostOf([](const Rigidbody& rb) { return rb.mass; });
    }
    static std::string tallest() {
        return mostOf([](const Rigidbody& rb) { return rb.centerOfMass.y; });
    }
    Rig spawn(const std::string& truck, const std::string& trailer = "") {
        Rig r = track.Spawn(truck, trailer);
        EXPECT_TRUE(r) << truck << " with " << trailer;
        return r;
    }
};

void expectStraight(const Drive& run, float top, const std::string& rig) {
    EXPECT_LT(run.drift, 0.5f) << rig << " wanders off its line";
    EXPECT_LT(run.yaw, 0.5f) << rig << " turns aside";
    EXPECT_LT(run.bend, 1.0f) << rig << " folds at the coupling";
    EXPECT_LT(run.roll, 2.0f) << rig << " leans";
    EXPECT_NEAR(run.endSpeed, top, 2.0f) << rig << " is still flat out at the end";
}

struct EveryTrailer : Catalogue, testing::WithParamInterface<std::string> {};
struct EveryTruck : Catalogue, testing::WithParamInterface<std::string> {};

}  // namespace

TEST_P(EveryTrailer, TheStarterTruckRunsStraightFlatOutForTenMinutesHandsOff) {
    Rig r = spawn("Renault", GetParam());
    ASSERT_TRUE(r);
    expectStraight(Straight(track, r, 600), r.cc->maxSpeed, GetParam());
}
// Case names are model names ("Refrigerated " has its blank dropped).
std::string caseName(const testing::TestParamInfo<std::string>& info) {
    std::string name = info.param;
    std::erase(name, ' ');
    return name;
}
INSTANTIATE_TEST_SUITE_P(Catalogue, EveryTrailer, testing::ValuesIn(models("Trailer")), caseName);

TEST_P(EveryTruck, RunsStraightFlatOutForTenMinutesWithTheHeaviestTrailer) {
    Rig r = spawn(GetParam(), heaviest());
    ASSERT_TRUE(r);
    expectStraight(Straight(track, r, 600), r.cc->maxSpeed, GetParam());
}
INSTANTIATE_TEST_SUITE_P(Catalogue, EveryTruck, testing::ValuesIn(models("Truck")), caseName);

TEST_F(Catalogue, TheHeaviestTrailerStaysUprightThroughALaneChangeAtEighty) {
    for (bool hard : {false, true}) {
        SCOPED_TRACE(hard ? "full lock one way, then the other" : "steered over smoothly");
        engine::Runtime own;  // a fresh road each time
        Track road(own);
        Rig r = road.Spawn("Renault", heaviest());
        ASSERT_TRUE(r);
        Drive run = LaneChange(road, r, 80, hard);
        EXPECT_LT(run.roll, 3.0f) << "upright throughout";
        EXPECT_LT(run.bend, 4.0f) << "the trailer follows without swinging out";
        EXPECT_GT(run.drift, 3.0f) << "over in the next lane";
        EXPECT_LT(std::fabs(roll(r.truck)), 1.0f);
        EXPECT_LT(std::fabs(roll(r.trailer)), 1.0f);
        EXPECT_GT(r.cc->speed, 70.0f) << "still driving";
    }
}

TEST_F(Catalogue, EveryTruckTopsOutAtATrucksSpeedSoloAndLoaded) {
    for (const std::string& truck : models("Truck"))
        for (const std::string& trailer : {std::string(), heaviest()}) {
            engine::Runtime own;
            Track road(own);
            Rig r = road.Spawn(truck, trailer);
            ASSERT_TRUE(r) << truck;
            Drive run = Straight(road, r, 180);
            EXPECT_LE(run.topSpeed, 90.5f) << truck << " " << trailer;
            EXPECT_GT(run.topSpeed, 85.0f) << truck << " " << trailer;
        }
}

TEST_F(Catalogue, ABareTractorSlidesBeforeItTips) {
    Rig r = spawn("Renault");
    r.cc->highSpeedSteerAngle = r.cc->steerAngle;  // enough lock to find the limit
    Limit limit = Circle(track, r, 60);
    EXPECT_TRUE(limit.slid);
    EXPECT_FALSE(limit.tipped);
    EXPECT_GT(limit.lateralG, 0.6f) << "truck tyres grip";
    EXPECT_LT(limit.lateralG, 0.8f) << "but less than a car's";
}

TEST_F(Catalogue, TheTallestLoadTipsBeforeItsTyresLetGo) {
    Rig r = spawn("Renault", tallest());
    r.cc->highSpeedSteerAngle = r.cc->steerAngle;
    Limit limit = Circle(track, r, 40);
    EXPECT_TRUE(limit.tipped);
    EXPECT_FALSE(limit.slid);
    EXPECT_GT(limit.lateralG, 0.3f);
    EXPECT_LT(limit.lateralG, 0.55f);
}

TEST_F(Catalogue, AHeldSteeringKeyAtSpeedTurnsTheTallestLoadWithoutTippingIt) {
    for (float kmh : {30.0f, 55.0f, 85.0f}) {
        SCOPED_TRACE(kmh);
        engine::Runtime own;
        Track road(own);
        Rig r = road.Spawn("Renault", tallest());
        ASSERT_TRUE(r);
        Limit limit = Circle(road, r, kmh, 2);  // the key held down
        EXPECT_FALSE(limit.tipped);
        EXPECT_FALSE(limit.slid);
        EXPECT_GT(limit.lateralG, 0.12f) << "it does turn";
        EXPECT_LT(limit.lateralG, 0.35f);
    }
}

TEST_F(Catalogue, ALoadedRigPullsAwayFlatOutWithItsSteeredWheelsOnTheRoad) {
    Rig r = spawn("Renault", heaviest());
    ASSERT_TRUE(r);
    r.cc->throttleInput = 1;
    float least = 1e9f;
    for (int i = 0; i < 600; ++i) {
        track.frames(1);
        float front = 0;
        for (auto* w : r.truck->GetComponentsInChildren<vehicle::Wheel>())
            if (engine::WheelHit hit; w->steer && w->collider()->GetGroundHit(hit)) front += hit.force;
        least = std::min(least, front);
    }
    EXPECT_GT(least, 5000.0f) << "newtons left on the steered axle: it can still be steered";
    EXPECT_GT(r.cc->speed, 30.0f) << "and it is on its way";
}
