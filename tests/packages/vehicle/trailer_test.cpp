// A tractor with a hitched 25 t semi-trailer: it follows, reverses and stays coupled.
#include "tests/packages/vehicle/rig_fixture.h"

using namespace vehicle_test;

namespace {
class Hitched : public RigTest {
protected:
    // The trailer is placed from the truck's pose, so the truck must exist first. The 50 steps
    // give the suspension 1 s to settle before a test measures anything.
    void SetUp() override {
        road();
        t = truck();
        tr = hitchedTrailer(t);
        cc = t->GetComponent<CarController>();
        steps(50);
    }
    // Truck heading minus trailer heading, wrapped: 30 against 10 gives 20, and a straight rig
    // gives 0.
    float articulation() const { return Mathf::DeltaAngle(heading(tr), heading(t)); }
    GameObject* t = nullptr;
    GameObject* tr = nullptr;
    CarController* cc = nullptr;
};
}  // namespace

TEST_F(Hitched, TheTrailerRestsOnTheFifthWheelAndTheRigSitsLevel) {
    EXPECT_LT(hitchGap(tr), 0.003f);
    EXPECT_LT(std::fabs(Mathf::DeltaAngle(0, t->transform()->eulerAngles().x)), 0.5f);
    EXPECT_LT(std::fabs(Mathf::DeltaAngle(0, tr->transform()->eulerAngles().x)), 0.5f);
    // By static balance about the middle axle, 5.1 m behind the centre of mass with the kingpin
    // 5.5 m ahead of it, the hitch carries 25000 * 5.1 / 10.6, about 12000 kg. The bounds leave a
    // third either way.
    float load = tr->GetComponent<Trailer>()->hitchLoad();
    EXPECT_GT(load, 8000.0f);
    EXPECT_LT(load, 16000.0f);
}

TEST_F(Hitched, TheTrailerFollowsThroughARightAngleTurn) {
    float worstGap = 0, worstJerk = 0, lastRate = 0;
    cc->throttleInput = 0.5f;
    for (int i = 0; i < 2500; ++i) {
        float v = cc->speed;
        cc->throttleInput = v < 18 ? 0.5f : 0.0f;
        // The rig runs straight for the first two seconds to gather speed, then holds full lock
        // until the truck has turned 88 degrees.
        cc->steerInput = heading(t) < 88 && i > 100 ? 1.0f : 0.0f;
        steps(1);
        worstGap = std::max(worstGap, hitchGap(tr));
        float rate = tr->GetComponent<Rigidbody>()->angularVelocity.y;
        // The change in yaw rate from one step to the next shows up shaking that a steady turn
        // does not. The first step is skipped because lastRate holds no measurement yet.
        if (i > 0) worstJerk = std::max(worstJerk, std::fabs(rate - lastRate));
        lastRate = rate;
        // The heading condition keeps the loop from ending on the opening straight, where the
        // articulation is also near zero.
        if (heading(t) > 80 && std::fabs(articulation()) < 2) break;
    }
    EXPECT_NEAR(heading(t), 95.0f, 10.0f);
    EXPECT_NEAR(heading(tr), heading(t), 3.0f) << "the trailer has come round behind";
    EXPECT_LT(worstGap, 0.005f);
    EXPECT_LT(worstJerk, 0.02f) << "no shaking in the coupling";
}

TEST_F(Hitched, ReversesAndSteersBackWithoutShakingLoose) {
    cc->ShiftTo(-1);
    float worstGap = 0, worstJerk = 0, worstBend = 0, lastRate = 0;
    float start = t->transform()->position().z;
    int i = 0;
    // The truck faces +z, so backing up lowers z and the difference grows. The step limit ends the
    // run after 30 s if the 20 m are not reached.
    for (; i < 1500 && start - t->transform()->position().z < 20; ++i) {
        cc->throttleInput = cc->speed < 5 ? 0.4f : 0.0f;
        cc->steerInput = i < 300 ? -0.3f : 0.3f;  // swing the trailer out, then catch it
        steps(1);
        worstGap = std::max(worstGap, hitchGap(tr));
        float rate = tr->GetComponent<Rigidbody>()->angularVelocity.y;
        if (i > 0) worstJerk = std::max(worstJerk, std::fabs(rate - lastRate));
        lastRate = rate;
        worstBend = std::max(worstBend, std::fabs(articulation()));
    }
    EXPECT_GE(start - t->transform()->position().z, 20.0f) << "it backed up";
    // Without a real swing, the gap and jerk limits below would prove little, as a rig backing in
    // a straight line could meet them too.
    EXPECT_GT(worstBend, 10.0f) << "the trailer swung out";
    // The joint's yaw limit is 85 degrees; the extra half degree allows for solver give.
    EXPECT_LE(worstBend, 85.5f) << "the coupling stops a jackknife";
    EXPECT_LT(worstGap, 0.005f);
    EXPECT_LT(worstJerk, 0.02f);
}

TEST_F(Hitched, PullsAwayAndStopsWithItsLoad) {
    cc->throttleInput = 1;
    steps(1250);
    EXPECT_GT(cc->speed, 60.0f);
    EXPECT_LT(cc->speed, 95.0f) << "heavier than the tractor alone";
    // Body velocity is in m/s and the controller's speed in km/h, hence 3.6: 20 m/s compares with
    // 72.
    EXPECT_NEAR(tr->GetComponent<Rigidbody>()->velocity.magnitude() * 3.6f, cc->speed, 1.0f);
    cc->throttleInput = 0;
    cc->brakeInput = 1;
    float worstGap = 0;
    for (int i = 0; i < 400; ++i) {
        steps(1);
        worstGap = std::max(worstGap, hitchGap(tr));
    }
    EXPECT_LT(cc->speed, 0.5f);
    EXPECT_LT(worstGap, 0.005f);
    EXPECT_LT(std::fabs(articulation()), 2.0f) << "no jackknife on a straight stop";
}

TEST_F(Hitched, TheTrailerAndItsWheelsRelinkToAnotherTruck) {
    GameObject* other = truck({10, 0.8f, 0});
    auto* otherController = other->GetComponent<CarController>();
    // SetVehicle has to reach the trailer's own wheels as well, yet leave those of the first truck
    // with their controller. The joint still holds the first truck at this point.
    tr->GetComponent<Trailer>()->SetVehicle(otherController);
    EXPECT_EQ(tr->GetComponent<Trailer>()->carController(), otherController);
    for (auto* w : tr->GetComponentsInChildren<vehicle::Wheel>()) EXPECT_EQ(w->carController(), otherController);
    for (auto* w : t->GetComponentsInChildren<vehicle::Wheel>()) EXPECT_EQ(w->carController(), cc);
    // Unhitched, the trailer's weight is no longer on the first truck.
    tr->GetComponent<ConfigurableJoint>()->setConnectedBody(nullptr);
    // No step runs after the release, so both results must follow the joint's connected body at
    // once, even though a controller is still set.
    EXPECT_EQ(tr->GetComponent<Trailer>()->hitchedTruck(), nullptr);
    EXPECT_EQ(tr->GetComponent<Trailer>()->hitchLoad(), 0.0f);
}

TEST_F(Hitched, AWaitingTrailerCarriesNoLoadOnItsWheelsAndCouplesWithoutAJump) {
    // At the depot a trailer stands kinematic: its wheels are only cast, never simulated.
    GameObject* waiting = hitchedTrailer(truck({30, 0.8f, 0}));
    auto* body = waiting->GetComponent<Rigidbody>();
    // Released before any step runs, so the trailer has never been simulated while coupled and its
    // wheels have no earlier load to report.
    waiting->GetComponent<ConfigurableJoint>()->setConnectedBody(nullptr);
    body->isKinematic = true;
    steps(5);
    for (auto* w : waiting->GetComponentsInChildren<WheelCollider>()) {
        WheelHit hit;
        if (w->GetGroundHit(hit)) {
            EXPECT_EQ(hit.force, 0.0f) << "no load read from unset memory";
        }
    }
    body->isKinematic = false;
    // Half a second after the body turns dynamic, a large suspension push at the switch would
    // still show as speed.
    steps(25);
    EXPECT_LT(body->velocity.magnitude(), 0.5f) << "set down, not thrown";
}
