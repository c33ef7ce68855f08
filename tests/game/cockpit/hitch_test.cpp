// Hitching from the cockpit, and a drive: engine start, pulling away on the on-screen
// controls, cruising, then hitching a waiting trailer and driving on with it.
#include "engine/physics/configurable_joint.h"
#include "game/persistence/ts_tools.h"
#include "tests/game/cockpit/cockpit_fixture.h"

using namespace cockpit_test;

namespace {

// Starts with a trailer already in the scene but not coupled. hitch() presses the button and then
// gives the joint 50 frames of 0.02 s, one second, to pull the trailer in and settle.
class Hitching : public CockpitTest {
protected:
    void SetUp() override { build(true); }
    void hitch() {
        db->OnClick("ConnectTrailer");
        steps(50);
    }
};

TEST_F(Hitching, CouplesTheTrailerAndRebindsTheCockpit) {
    // Standing a little off the fifth wheel, as a driver backs under it.
    trailerObject->transform()->setPosition(trailerObject->transform()->position() + Vector3(0.2f, 0.1f, -0.4f));
    // Switched on before hitching, so the trailer's tail lights have to take over a state that was
    // set when there was no trailer.
    db->OnClick("Headlight");
    hitch();
    auto* joint = trailerObject->GetComponent<ConfigurableJoint>();
    EXPECT_EQ(joint->connectedBody(), truckObject->GetComponent<Rigidbody>());
    EXPECT_FALSE(trailerObject->GetComponent<Rigidbody>()->isKinematic);
    EXPECT_LT(hitchGap(trailerObject), 0.005f);
    EXPECT_TRUE(Prefs::IsTrailerContacted);
    auto* t = trailerObject->GetComponent<Trailer>();
    EXPECT_TRUE(t->connected);
    EXPECT_EQ(t->carController(), cc);
    EXPECT_FALSE(truckPart("Static")->activeSelf());
    EXPECT_FALSE(trailerPart("Static")->activeSelf());
    EXPECT_FALSE(at("Controls/ConnectTrailer")->activeSelf());
    EXPECT_TRUE(trailerPart("Chassis/Lights/Brake")->activeSelf()) << "tail lights on with the low beam";

    // The dashboard, the pedals, the gauges and the camera each hold their own references or flags
    // for the rig. One left out when hitching would leave lamps dark or the camera too close.
    EXPECT_EQ(db->trailer.get(), trailerObject);
    EXPECT_EQ(db->trailerLeftIndicator.get(), trailerPart("Chassis/Lights/IndicatorLeft"));
    EXPECT_EQ(mobile->trailerBrakeLight.get(), trailerPart("Chassis/Lights/Brake"));
    EXPECT_EQ(gauges->currentCarController.get(), cc);
    EXPECT_TRUE(orbit->isTrailerAttached);
    EXPECT_FLOAT_EQ(orbit->trailerMinDistance, 15);
}

TEST_F(Hitching, KeepsTheTankAsItIsAndTheFuelOfferPricesIt) {
    // Store and gauge differ on purpose. Reading the full store on hitching would refill the tank
    // for nothing and leave only the fee of 500 on the offer.
    Prefs::Fuel = 1.0f;  // as stored at the last save
    fuelGauge->setFillAmount(0.35f);
    hitch();
    EXPECT_FLOAT_EQ(fuelGauge->fillAmount(), 0.35f) << "hitching is no refill";
    db->OnClick("FuelRunOut");
    EXPECT_EQ(at("RepairGas/Bg/Pay/Text")->GetComponent<Text>()->text,
              "花费 " + game::TsTools::MoneyStr(702 + 500));  // (1 - 0.35) × 1080 and the fee
}

TEST_F(Hitching, TheTrailersLampsFollowTheCockpitOnceHitched) {
    db->OnClick("LeftIndicator");
    run(0.1f);
    EXPECT_FALSE(trailerPart("Chassis/Lights/IndicatorLeft")->activeSelf()) << "not yet hitched";
    // The second press cancels the signal, so the press after hitching starts a new one instead of
    // switching it off.
    db->OnClick("LeftIndicator");
    hitch();
    db->OnClick("LeftIndicator");
    run(0.1f);
    EXPECT_TRUE(trailerPart("Chassis/Lights/IndicatorLeft")->activeSelf());
    db->OnClick("Gear");
    EXPECT_TRUE(trailerPart("Chassis/Lights/Reverse")->activeSelf());
}

// One long drive on the pedals with the controller running, unlike the button tests that fix the
// speed. The engine is off at the start, so that StartStop has to start it.
class Drive : public CockpitTest {
protected:
    void SetUp() override {
        Prefs::Controller = 0;
        build();
        cc->engineRunning = false;
    }
    // Frames until done, at most limit.
    int driveUntil(const std::function<bool()>& done, int limit) {
        // Reaching the limit is no failure here, so callers check the speed themselves afterwards.
        // 3000 frames are 60 s.
        int n = 0;
        for (; n < limit && !done(); ++n) steps(1);
        return n;
    }
};

TEST_F(Drive, StartCruiseHitchAndDriveOn) {
    db->OnClick("StartStop");
    ASSERT_TRUE(cc->engineRunning);

    gas->pressing = true;
    // Cruise control refuses 60 and below, so the truck is taken a little above that.
    driveUntil([&] { return cc->speed > 62; }, 3000);
    ASSERT_GT(cc->speed, 62) << "pulled away on the gas button";
    db->OnClick("CC");
    ASSERT_TRUE(cc->cruiseControl);
    // Released before the next frame runs, because a pressed gas pedal ends cruise control.
    gas->pressing = false;
    float slowest = cc->speed;
    for (int i = 0; i < 750; ++i) {  // 15 s on cruise control
        steps(1);
        slowest = std::min(slowest, cc->speed);
    }
    EXPECT_TRUE(cc->cruiseControl);
    EXPECT_GT(slowest, 55) << "the cruise throttle holds the speed";

    brake->pressing = true;
    driveUntil([&] { return cc->speed < 0.5f; }, 3000);
    EXPECT_FALSE(cc->cruiseControl) << "braking without tail lights ends cruising";
    brake->pressing = false;
    steps(50);

    // The trailer is made only now that the truck has stopped, and gets one frame to start before
    // it is hitched.
    trailerObject = waitingTrailer();
    steps(1);
    db->OnClick("ConnectTrailer");
    // The gas follows the hitching with no pause, so the coupling has to hold while the truck
    // pulls away. The trailer's speed in m/s × 3.6 is then compared with the truck's in km/h.
    gas->pressing = true;
    driveUntil([&] { return cc->speed > 30; }, 3000);
    EXPECT_GT(cc->speed, 30);
    EXPECT_NEAR(trailerObject->GetComponent<Rigidbody>()->velocity.magnitude() * 3.6f, cc->speed, 1.5f);
    EXPECT_LT(hitchGap(trailerObject), 0.01f);
    EXPECT_EQ(errors(), 0);
}

}  // namespace
