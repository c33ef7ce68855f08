// The tractor on its own: pulling away through the gears, braking, reversing, steering,
// slopes, and the same handling at every fixed step.
#include "tests/packages/vehicle/rig_fixture.h"

using namespace vehicle_test;

namespace {
// Each test gets a truck on a road that has had 50 steps, one second, to settle on its suspension,
// so the drop from its spawn height does not disturb the measurements.
class Driving : public RigTest {
protected:
    void SetUp() override {
        road();
        t = truck();
        cc = t->GetComponent<CarController>();
        rb = t->GetComponent<Rigidbody>();
        steps(50);
    }
    GameObject* t = nullptr;
    CarController* cc = nullptr;
    Rigidbody* rb = nullptr;
};
}  // namespace

TEST_F(Driving, PullsAwayThroughEveryGearToItsTopSpeedAndBrakesToAStop) {
    // A gear is added only when it differs from the last one, so a skipped gear or a brief change
    // down would also show in the list.
    std::vector<int> gears{cc->currentGear};
    cc->throttleInput = 1;
    for (int i = 0; i < 1500; ++i) {
        steps(1);
        if (cc->currentGear != gears.back()) gears.push_back(cc->currentGear);
        EXPECT_LE(cc->engineRPM, cc->maxEngineRPM + 100);
    }
    EXPECT_EQ(gears, (std::vector<int>{0, 1, 2, 3, 4, 5, 6})) << "one gear up at a time, up to the top";
    EXPECT_NEAR(cc->speed, cc->maxSpeed, 2.0f) << "up to the limiter";
    EXPECT_LE(cc->speed, cc->maxSpeed);
    // The factor 3.6 turns metres per second into km/h, the unit of the controller's speed.
    EXPECT_NEAR(cc->speed, rb->velocity.magnitude() * 3.6f, 1.0f);

    float from = t->transform()->position().z;
    cc->throttleInput = 0;
    cc->brakeInput = 1;
    int stepsToStop = 0;
    // The cap ends the loop if the truck never stops; 1000 steps count as 20 s and fail the limit
    // below.
    while (cc->speed > 0.5f && stepsToStop < 1000) {
        steps(1);
        ++stepsToStop;
    }
    EXPECT_LT(stepsToStop * 0.02f, 6.0f) << "from top speed";
    EXPECT_LT(t->transform()->position().z - from, 75.0f);
    steps(100);  // the cab rocks back from the dive
    float stopped = t->transform()->position().z;
    steps(150);
    EXPECT_NEAR(t->transform()->position().z, stopped, 0.005f) << "no creep under the brake";
    EXPECT_EQ(cc->currentGear, 0) << "back in first for the next start";
}

TEST_F(Driving, TheSelectorEngagesReverseAfterTheShiftDelay) {
    cc->ShiftTo(-1);
    EXPECT_TRUE(cc->changingGear);
    cc->throttleInput = 1;
    steps(300);
    EXPECT_EQ(cc->direction, -1);
    EXPECT_LT(t->transform()->position().z, -10.0f);
    EXPECT_NEAR(cc->speed, cc->maxReverseSpeed, 2.0f);
    // The controller's speed is positive in reverse too, so the way the truck moves is checked by
    // its position and by velocity against its forward axis.
    EXPECT_LT(Vector3::Dot(rb->velocity, t->transform()->forward()), 0.0f);
}

TEST_F(Driving, WithoutTheSelectorTheBrakePedalReversesFromAStandstill) {
    cc->semiAutomaticGear = false;
    cc->brakeInput = 1;
    steps(40);
    EXPECT_EQ(cc->direction, -1);
    steps(200);
    EXPECT_LT(t->transform()->position().z, -5.0f) << "in reverse the brake pedal drives";
    cc->brakeInput = 0;
    cc->throttleInput = 1;
    // The truck is still rolling backwards, so the change of direction takes a while; the wait is
    // capped at 400 steps, 8 s.
    for (int i = 0; i < 400 && cc->direction < 0; ++i) steps(1);
    EXPECT_EQ(cc->direction, 1) << "throttle at a standstill goes forward again";
}

TEST_F(Driving, SteeringTurnsRightAndLeft) {
    for (float side : {1.0f, -1.0f}) {
        // The first turn leaves the truck moved and turned, so each side starts again from the
        // same pose without any motion.
        t->transform()->SetPositionAndRotation({0, 0.8f, 0}, Quaternion::identity());
        rb->velocity = rb->angularVelocity = {};
        steps(20);
        cc->throttleInput = 0.6f;  // first gear passes half the torque
        cc->steerInput = side;
        steps(150);
        // Multiplying by the side lets one check serve both turns: a left heading of -50 becomes
        // 50.
        EXPECT_GT(heading(t) * side, 40.0f);
        EXPECT_GT(t->transform()->position().x * side, 5.0f);
        EXPECT_LT(std::fabs(Mathf::DeltaAngle(0, t->transform()->eulerAngles().z)), 3.0f) << "leans, stays up";
        cc->throttleInput = 0;
        cc->steerInput = 0;
        cc->brakeInput = 1;
        steps(200);
        cc->brakeInput = 0;
    }
}

TEST_F(Driving, HandlesTheSameAtEveryFixedStep) {
    std::vector<float> speeds;
    for (float dt : {0.02f, 1.0f / 60.0f, 0.01f}) {
        t->transform()->SetPositionAndRotation({0, 0.8f, 0}, Quaternion::identity());
        rb->velocity = rb->angularVelocity = {};
        cc->throttleInput = 0;
        cc->brakeInput = 1;
        // Step counts come from a duration, so each rate simulates the same time: two seconds are
        // 100 steps at 0.02 and 200 at 0.01.
        steps(static_cast<int>(2 / dt), dt);
        // At rest: level and still.
        float y = t->transform()->position().y;
        steps(static_cast<int>(1 / dt), dt);
        EXPECT_NEAR(t->transform()->position().y, y, 0.001f) << dt;
        EXPECT_LT(Quaternion::Angle(t->transform()->rotation(), Quaternion::identity()), 0.3f) << dt;
        cc->brakeInput = 0;
        cc->throttleInput = 1;
        steps(static_cast<int>(8 / dt), dt);
        speeds.push_back(cc->speed);
    }
    EXPECT_NEAR(speeds[1], speeds[0], 3.0f);
    EXPECT_NEAR(speeds[2], speeds[0], 3.0f);
}

TEST_F(Driving, SlowMotionStepsKeepTheTruckOnItsWheels) {
    cc->throttleInput = 1;
    steps(250);
    float v = cc->speed;
    // The delivery screen runs the clock at 2 % with a 0.4 ms physics step.
    Time::setTimeScale(0.02f);
    // 600 frames of 1/60 s are 10 s of real time but only 0.2 s on the slowed clock, about 500
    // physics steps. That is why the speed may hardly change even at full throttle.
    for (int i = 0; i < 600; ++i) {
        Time::setFixedDeltaTime(0.0004f);
        step(1, 1.0f / 60.0f);
    }
    // The clock is static, so normal speed is put back before the checks.
    Time::setTimeScale(1);
    EXPECT_NEAR(cc->speed, v, 3.0f);
    EXPECT_LT(std::fabs(Mathf::DeltaAngle(0, t->transform()->eulerAngles().x)), 2.0f);
    EXPECT_NEAR(t->transform()->position().y, 0.77f, 0.05f);
}

TEST_F(Driving, ClimbsAGentleSlopeAndHoldsOnIt) {
    // A 5 % ramp up ahead.
    GameObject* ramp = GameObject::Create("Ramp");
    float angle = std::atan(0.05f) * Mathf::Rad2Deg;
    ramp->transform()->SetPositionAndRotation({0, 0, 160}, Quaternion::Euler(-angle, 0, 0));
    ramp->AddComponent<BoxCollider>()->size = {20, 1, 300};
    // This replaces the position set above. The ramp's middle lies 150 along a 5 % slope, so its
    // surface is at 7.5 there, and half the box's thickness puts the centre at 7. The surface thus
    // starts near height 0 at z = 10, and the truck meets no step.
    ramp->transform()->setPosition({0, 7.5f - 0.5f, 160});
    cc->throttleInput = 1;
    // Stops at z = 150, well before the ramp ends near 310, or after 40 s if the truck cannot
    // climb.
    for (int i = 0; i < 2000 && t->transform()->position().z < 150; ++i) steps(1);
    EXPECT_GT(t->transform()->position().y, 5.0f) << "up on the ramp";
    EXPECT_GT(cc->speed, 40.0f);
    cc->throttleInput = 0;
    cc->brakeInput = 1;
    steps(300);
    // Read only after 6 s of braking, so the distance below measures creep down the slope and not
    // the last of the stopping.
    Vector3 held = t->transform()->position();
    steps(150);
    EXPECT_LT(Vector3::Distance(t->transform()->position(), held), 0.01f);
}
