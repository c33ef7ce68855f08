// The cockpit's buttons: indicators and hazards, head lights, cruise control, gears,
// camera cycling, the engine and the breakdown offers.
#include "engine/core/registry.h"
#include "game/cockpit/cockpit_button.h"
#include "game/online/rewarded_ads_manager.h"
#include "packages/ads/scripted_video_ads.h"
#include "game/persistence/ts_tools.h"
#include "game/services/repair_and_gas.h"
#include "tests/game/cockpit/cockpit_fixture.h"

using namespace cockpit_test;

namespace {

// Fixture for the button tests: the truck is built before each one, buttons are pressed by name
// through db->OnClick, and the outcome is read from the lamps, the controller cc, the pedal state
// in mobile and the button colours.
class Dashboard : public CockpitTest {
protected:
    void SetUp() override { build(); }
    // Reads the lamp object's own active flag. Signal lamps flash, so a test has to ask in the lit
    // half of a flash.
    bool lit(const char* lamp) const { return truckPart(std::string("Chassis/Lights/") + lamp)->activeSelf(); }
    // A truck held at a speed: the controller stands still so the speed stays as set.
    void holdSpeed(float kmh) {
        // Nothing here enables the controller again, so the rest of the test runs with it off, and
        // a changed throttle cannot move the speed.
        cc->setEnabled(false);
        cc->speed = kmh;
    }
};

TEST_F(Dashboard, ALeftSignalFlashesFiveTimesThenCancelsItself) {
    db->OnClick("LeftIndicator");
    std::vector<int> litAt;
    // A flash is half a second lit and half a second dark. After tick 0 the time is 0.25 s (lit),
    // after tick 2 it is 0.75 s (dark), after tick 4 it is 1.25 s (lit again). Odd ticks end right
    // on a change, at 0.5 s or 1.0 s, where either answer could come, so they are not sampled. The
    // 15 s in total run far past the fifth flash, so a sixth would be caught.
    for (int tick = 0; tick < 60; ++tick) {  // quarter seconds, sampled mid-phase
        run(0.25f);
        // The integer division turns a tick into its whole second: tick 16, sampled at 4.25 s,
        // gives 4. A lamp still lit in the dark half would add the same second twice and break the
        // comparison below.
        if (tick % 2 == 0 && lit("IndicatorLeft")) litAt.push_back(tick / 4);
        EXPECT_FALSE(lit("IndicatorRight"));
    }
    EXPECT_EQ(litAt, (std::vector<int>{0, 1, 2, 3, 4})) << "half-second flashes starting at 0 .. 4 s";
    EXPECT_EQ(db->signal, "");
    EXPECT_FALSE(db->blinking);
    EXPECT_FALSE(truckPart("Sounds/Blinker")->activeSelf());
    EXPECT_EQ(db->leftIndicatorButton->color, DashboardButtons::Idle);
}

TEST_F(Dashboard, TheOtherIndicatorTakesOverAndRestartsTheCount) {
    db->OnClick("LeftIndicator");
    // At 1.1 s the left side is in its second flash, so its lamps are lit and two of its five
    // flashes are used up when the right side takes over.
    run(1.1f);
    db->OnClick("RightIndicator");
    EXPECT_FALSE(lit("IndicatorLeft")) << "left lamps off at once";
    EXPECT_EQ(db->signal, "right");
    EXPECT_EQ(db->signalTime, 0);
    // 4.4 s after the second press is inside the fifth flash (4.0 to 4.5 s) of a count begun at
    // that press. Had the left's count gone on, 5.5 s would have passed since its start and the
    // signal would be over.
    run(4.4f);
    EXPECT_EQ(db->signal, "right") << "five fresh flashes, not the rest of the left's";
    run(1.0f);
    EXPECT_EQ(db->signal, "");
}

TEST_F(Dashboard, HazardLightsBlinkBothSidesUntilPressedAgain) {
    db->OnClick("HazardLights");
    run(0.1f);
    EXPECT_TRUE(lit("IndicatorLeft"));
    EXPECT_TRUE(lit("IndicatorRight"));
    EXPECT_EQ(db->hazardButton->color, DashboardButtons::Active);
    // Four times as long as an indicator's five flashes, which shows that the hazard lights have
    // no count and end only at the second press.
    run(20);
    EXPECT_EQ(db->signal, "hazard");
    EXPECT_TRUE(db->blinking);
    db->OnClick("HazardLights");
    run(1);
    EXPECT_FALSE(lit("IndicatorLeft"));
    EXPECT_FALSE(lit("IndicatorRight"));
    EXPECT_EQ(db->signal, "");
    EXPECT_EQ(db->hazardButton->color, DashboardButtons::Idle);
}

// The relay ticks from the first flash: its source is on before it is played. A truck
// whose relay has no sound of its own ticks with the dashboard's, once a flash.
TEST_F(Dashboard, TheRelayIsHeardFromTheFirstFlash) {
    // The order matters: the second round takes the clip away from the relay and nothing puts it
    // back, so the round with the truck's own sound has to come first.
    for (bool ownSound : {true, false}) {
        auto* relay = truckPart("Sounds/Blinker")->GetComponent<AudioSource>();
        if (!ownSound) relay->clip = nullptr;
        // Each round looks only at its own log messages; a warning left from earlier would fail
        // the wrong round.
        Debug::clearCaptured();
        db->OnClick("RightIndicator");
        // Checked before a frame has run: the click itself has to switch the source on and play
        // it.
        EXPECT_TRUE(relay->isPlaying()) << ownSound;
        EXPECT_FALSE(Debug::contains("inactive audio source")) << ownSound;
        ASSERT_TRUE(relay->clip) << ownSound;
        if (!ownSound) {
            EXPECT_EQ(relay->clip->name(), "Indicator");
            EXPECT_FALSE(relay->loop);
        }
        run(1.1f);
        EXPECT_FALSE(Debug::contains("inactive audio source")) << ownSound;
        // A second press of the same indicator cancels it. Without this the next round's press
        // would switch the signal off instead of starting it.
        db->OnClick("RightIndicator");
        run(0.6f);
    }
}

TEST_F(Dashboard, HeadLightsCycleOffLowHighOff) {
    // Both beams share this one projector; its reach tells them apart, 50 for low and 90 for high.
    auto* projector = truckPart("Chassis/Lights/HeadLight/Projector")->GetComponent<Projector>();
    db->OnClick("Headlight");
    EXPECT_TRUE(cc->lowBeamHeadLightsOn);
    EXPECT_FALSE(cc->highBeamHeadLightsOn);
    EXPECT_TRUE(lit("HeadLight"));
    // The lamp object named Brake serves as the tail light too, so it is lit here with no brake
    // pressed.
    EXPECT_TRUE(lit("Brake")) << "tail lights";
    EXPECT_FLOAT_EQ(projector->farClipPlane, 50);
    EXPECT_EQ(db->Headlights->color, Color(0, 1, 0, 1));
    db->OnClick("Headlight");
    EXPECT_TRUE(cc->highBeamHeadLightsOn);
    EXPECT_FLOAT_EQ(projector->farClipPlane, 90);
    EXPECT_FLOAT_EQ(projector->fieldOfView, 80);
    db->OnClick("Headlight");
    EXPECT_FALSE(cc->lowBeamHeadLightsOn);
    EXPECT_FALSE(cc->highBeamHeadLightsOn);
    EXPECT_FALSE(lit("HeadLight"));
    EXPECT_EQ(db->Headlights->color, Color(1, 1, 1, 1));
}

// The starting throttle is the set speed as a share of top speed: with a top speed of 160, for
// example, 80 / 160 = 0.5. From there two corrections act: throttleInput answers the speed error
// in the next frame, while ccInput, the holding throttle, is moved by a slower repeated check.
TEST_F(Dashboard, CruiseControlHoldsTheSpeedItWasSetAt) {
    holdSpeed(80);
    db->OnClick("CC");
    EXPECT_TRUE(cc->cruiseControl);
    EXPECT_FLOAT_EQ(db->ccSpeed, 80);
    EXPECT_FLOAT_EQ(mobile->ccInput, 80 / cc->maxSpeed);
    EXPECT_EQ(ccImage->color, DashboardButtons::Active);
    steps(1);
    EXPECT_FLOAT_EQ(cc->throttleInput, 80 / cc->maxSpeed) << "at the set speed the cruise throttle drives";

    // Too fast (downhill, or still gathering speed when set): less throttle at once, and
    // every check lowers the holding throttle until the truck is back. Too slow: the reverse.
    for (float speed : {86.0f, 74.0f, 95.0f}) {
        // The speeds are 6 over, 6 under and 15 over the set 80. They stay there because the
        // controller is off, so the test sees the direction of the correction and not its effect
        // on the truck.
        cc->speed = speed;
        // Read afresh in each round, since the round before has moved it; each comparison is with
        // the last holding throttle and not with 80 / maxSpeed.
        float holding = mobile->ccInput;
        steps(1);
        if (speed > 80) EXPECT_LT(cc->throttleInput, holding) << speed;
        else EXPECT_GT(cc->throttleInput, holding) << speed;
        run(3.05f);
        if (speed > 80) EXPECT_LT(mobile->ccInput, holding) << speed << ": never more throttle when too fast";
        else EXPECT_GT(mobile->ccInput, holding) << speed;
    }
}

TEST_F(Dashboard, CruiseControlAtSixtyOrLessOnlyFlashesRed) {
    // Exactly 60 is still refused, so the limit is strict: the speed has to be above it when the
    // button is pressed.
    holdSpeed(60);
    db->OnClick("CC");
    EXPECT_FALSE(cc->cruiseControl);
    EXPECT_EQ(ccImage->color, DashboardButtons::CancelFlash);
    // The red flash is still there at 0.4 s and gone by 0.6 s, which brackets its length from both
    // sides.
    run(0.4f);
    EXPECT_EQ(ccImage->color, DashboardButtons::CancelFlash);
    run(0.2f);
    EXPECT_EQ(ccImage->color, DashboardButtons::Idle);
}

TEST_F(Dashboard, GasOrDroppingBelowFortyEndsCruiseControl) {
    holdSpeed(80);
    db->OnClick("CC");
    gas->pressing = true;
    steps(1);
    EXPECT_FALSE(cc->cruiseControl) << "gas cancels";
    EXPECT_EQ(ccImage->color, DashboardButtons::CancelFlash);
    gas->pressing = false;
    // Lets the red flash of the first half run out, so that the red seen at the end can only come
    // from the drop in speed.
    run(1);

    db->OnClick("CC");
    ASSERT_TRUE(cc->cruiseControl);
    // Staying in cruise has a lower limit than entering it: a press at 60 is refused, but a cruise
    // already running ends only further down, here at 39.
    cc->speed = 39;
    steps(1);
    EXPECT_FALSE(cc->cruiseControl) << "too slow to cruise";
    EXPECT_EQ(ccImage->color, DashboardButtons::CancelFlash);
}

TEST_F(Dashboard, GearDownFromFirstCuesReverseAtOnceAndEngagesItAfterTheShift) {
    // Gears count from 0, so 0 is first gear, and one step down from it is reverse.
    ASSERT_EQ(cc->currentGear, 0);
    db->OnClick("GearDown");
    EXPECT_TRUE(truckPart("Sounds/Reverse")->activeSelf());
    EXPECT_TRUE(lit("Reverse"));
    // Sound and lamp switch with the click, but the direction changes only when gearShiftingDelay
    // is over. Code that reads direction right after a press still sees the old one.
    EXPECT_EQ(cc->direction, 1) << "the shift takes its delay";
    run(cc->gearShiftingDelay + 0.1f);
    EXPECT_EQ(cc->direction, -1);
    db->OnClick("GearDown");
    EXPECT_FALSE(cc->changingGear) << "no gear below reverse";
}

TEST_F(Dashboard, GearUpStopsAtTheTopGear) {
    // With the automatic on, the gearbox could change gear between the presses and upset the
    // count.
    cc->automaticGear = false;
    // The truck starts in gear 0, so totalGears() - 1 presses reach the last index: with 8 gears,
    // 7 presses end in gear 7. Each shift gets its full delay, so the next press meets a finished
    // one.
    for (int g = 1; g < cc->totalGears(); ++g) {
        db->OnClick("GearUp");
        run(cc->gearShiftingDelay + 0.1f);
    }
    ASSERT_EQ(cc->currentGear, cc->totalGears() - 1);
    db->OnClick("GearUp");
    EXPECT_FALSE(cc->changingGear);
    EXPECT_EQ(cc->currentGear, cc->totalGears() - 1);
}

TEST_F(Dashboard, TheSelectorSwitchesBetweenDriveAndReverse) {
    auto* label = at("Controls/Gear/Text")->GetComponent<Text>();
    db->OnClick("Gear");
    // Label and lamp show the chosen direction at once; the gearbox itself follows after the shift
    // delay, the same way back to drive below.
    EXPECT_EQ(label->text, "R");
    EXPECT_TRUE(lit("Reverse"));
    run(cc->gearShiftingDelay + 0.1f);
    EXPECT_EQ(cc->direction, -1);
    db->OnClick("Gear");
    EXPECT_EQ(label->text, "D");
    EXPECT_FALSE(lit("Reverse"));
    EXPECT_FALSE(truckPart("Sounds/Reverse")->activeSelf());
    run(cc->gearShiftingDelay + 0.1f);
    EXPECT_EQ(cc->direction, 1);
}

TEST_F(Dashboard, AButtonOfTheControlsReachesTheDashboardByName) {
    GameObject* g = child(controls, "CCButton");
    g->AddComponent<game::CockpitButton>()->button = "CC";
    auto* b = g->AddComponent<Button>();
    // The path of a press as a scene stores it: the Button calls a component and a method found by
    // their names on the target, and CockpitButton hands its own button string to the dashboard. A
    // wrong name in this chain would leave the CC image without its flash.
    PersistentCall call;
    call.target = g;
    call.component = "CockpitButton";
    call.method = "Click";
    b->onClick.persistentCalls.push_back(call);
    b->Press();
    EXPECT_EQ(ccImage->color, DashboardButtons::CancelFlash) << "too slow to cruise: the red flash";
}

TEST_F(Dashboard, TheCameraButtonCyclesTheRigsModes) {
    auto* label = at("DashBoard/Change Camera Button/Text")->GetComponent<Text>();
    std::vector<std::pair<int, std::string>> seen;
    for (int i = 0; i < 3; ++i) {
        db->OnClick("Camera");
        seen.emplace_back(Prefs::Camera, label->text);
    }
    // The label is not the mode plus one for all three: mode 1 reads 1/3, mode 2 reads 2/3, and
    // mode 0 comes last in the cycle and reads 3/3.
    EXPECT_EQ(seen, (std::vector<std::pair<int, std::string>>{{2, "2/3"}, {0, "3/3"}, {1, "1/3"}}));
}

// A scene that opens with the camera stored from the last drive: {stored, mode, label}.
class StoredCamera : public CockpitTest, public testing::WithParamInterface<std::tuple<int, int, const char*>> {};

TEST_P(StoredCamera, TheStoredViewComesBackAndTheButtonNamesIt) {
    auto [stored, mode, shown] = GetParam();
    // The stored mode has to be in place before build(), which is why this fixture does not derive
    // from Dashboard, whose SetUp builds at once.
    Prefs::Camera = stored;
    build();
    EXPECT_EQ(rig->cameraMode(), mode);
    EXPECT_EQ(at("DashBoard/Change Camera Button/Text")->GetComponent<Text>()->text, shown);
}

// The last case stores 5, outside the modes 0 to 2; the scene opens with mode 2 and its label.
INSTANTIATE_TEST_SUITE_P(Modes, StoredCamera,
                         testing::Values(std::tuple{0, 0, "3/3"}, std::tuple{1, 1, "1/3"}, std::tuple{2, 2, "2/3"},
                                         std::tuple{5, 2, "2/3"}));

TEST_F(Dashboard, WipersStepSlowFastOff) {
    // This local name hides the fixture's steps() in this test, so frames would have to be
    // advanced with run().
    std::vector<int> steps;
    for (int i = 0; i < 3; ++i) {
        db->OnClick("Wiper");
        steps.push_back(db->wipers);
    }
    EXPECT_EQ(steps, (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(db->wiperButton->color, DashboardButtons::Idle);
}

TEST_F(Dashboard, AStrandedTruckDoesNotStartUntilRefuelled) {
    cc->engineRunning = false;
    db->isWreckOrFuelOut = true;
    db->OnClick("StartStop");
    EXPECT_FALSE(cc->engineRunning);
    // Both arguments matter: false means paid and not rewarded, and the price is 0. The service
    // clears the stranded state and starts the engine itself.
    db->GasService(false, 0);
    db->OnClick("StartStop");
    EXPECT_FALSE(cc->engineRunning) << "the service already started it; the button stops it again";
    db->OnClick("StartStop");
    EXPECT_TRUE(cc->engineRunning);
}

// Repair and fuel share the one RepairGas panel, so its texts and the listeners on its buttons
// have to be replaced each time an offer opens.
class Offers : public Dashboard {
protected:
    Text* text(const char* path) const { return at(path)->GetComponent<Text>(); }
    Button* button(const char* path) const { return at(path)->GetComponent<Button>(); }
};

// The price is the missing share of a 1080 tank plus the fee of 500: (1 - 0.25) × 1080 = 810, and
// 1310 in total. Priced from the stored 0.9 it would be only 108 + 500 = 608.
TEST_F(Offers, FuelOfferChargesPartCostAndServiceFee) {
    Prefs::Fuel = 0.9f;  // as stored at the last save
    fuelGauge->setFillAmount(0.25f);  // the tank now: the offer prices this
    Prefs::Money = 5000.0f;
    db->isWreckOrFuelOut = true;
    cc->engineRunning = false;
    at("DashBoard/Fuel/FuelRunOut")->SetActive(true);
    db->OnClick("FuelRunOut");
    ASSERT_TRUE(at("RepairGas")->activeSelf());
    EXPECT_EQ(text("RepairGas/Bg/Pay/Text")->text, "花费 " + game::TsTools::MoneyStr(1310));
    EXPECT_EQ(text("RepairGas/Bg/Watch/Text")->text, "观看视频");
    EXPECT_EQ(text("RepairGas/Bg/Text")->text,
              "呼叫救援服务\n\n 这会花费 " + game::TsTools::MoneyStr(810) + " 燃料和 " + game::TsTools::MoneyStr(500) +
                  " 服务费 \r\n\r\n 或者观看广告获得 <color=#008000ff>免费</color> 燃料");
    // If each opening added another listener, Pay would charge twice and leave 2380 instead of
    // 3690.
    db->OnClick("FuelRunOut");  // opened again: still one payment behind the button
    button("RepairGas/Bg/Pay")->Press();
    EXPECT_FLOAT_EQ(Prefs::Money, 5000 - 1310);
    EXPECT_FLOAT_EQ(Prefs::MoneySpent, 1310);
    EXPECT_FLOAT_EQ(Prefs::Fuel, 1);
    EXPECT_FLOAT_EQ(fuelGauge->fillAmount(), 1);
    EXPECT_TRUE(cc->engineRunning);
    EXPECT_FALSE(db->isWreckOrFuelOut);
    EXPECT_FALSE(at("RepairGas")->activeSelf());
    EXPECT_FALSE(at("DashBoard/Fuel/FuelRunOut")->activeSelf());
}

TEST_F(Offers, RepairOfAnUndamagedTruckCostsTheFeeAndMayGoIntoDebt) {
    // TruckDamage counts what is left: 1 is an undamaged truck and 0 a wreck. The part cost is
    // therefore 0 and only the fee of 500 remains, which takes 100 down to -400.
    Prefs::TruckDamage = 1.0f;
    Prefs::Money = 100.0f;
    db->OnClick("Wreck");
    EXPECT_EQ(text("RepairGas/Bg/Pay/Text")->text, "花费 " + game::TsTools::MoneyStr(500));
    button("RepairGas/Bg/Pay")->Press();
    EXPECT_FLOAT_EQ(Prefs::Money, -400);
    EXPECT_FLOAT_EQ(damageGauge->fillAmount(), 1);
}

// The gauges read 60 %: the offer prices the 40 % the player sees, not the float noise under it
// (0.6f is 0.5999999...), so a breakdown costs what a station charges for the same repair.
TEST_F(Offers, PartCostFollowsTheGaugeNotItsFloatNoise) {
    // A full repair costs 500 and a full tank 1080: 0.4 × 500 = 200, 0.4 × 1080 = 432 and 0.7 ×
    // 500 = 350. A share slightly under 0.4, cut to a whole number, would show 199.
    struct Case {
        const char* offer;
        float level;
        int cost;
    };
    for (const Case& c : {Case{"Wreck", 0.6f, 200}, Case{"FuelRunOut", 0.6f, 432}, Case{"Wreck", 0.3f, 350}}) {
        SCOPED_TRACE(c.offer);
        // Damage and fuel get the same level, so the round works whichever offer it opens.
        Prefs::TruckDamage = c.level;
        fuelGauge->setFillAmount(c.level);
        db->OnClick(c.offer);
        EXPECT_EQ(text("RepairGas/Bg/Pay/Text")->text, "花费 " + game::TsTools::MoneyStr(float(c.cost + 500)));
    }
    EXPECT_EQ(game::RepairAndGas::RepairCost(0.6f, 1.0f), 200) << "the station's price for the same repair";
}

TEST_F(Offers, ARewardedServiceIsFree) {
    Prefs::Fuel = 0.1f;
    Prefs::TruckDamage = 0.2f;
    Prefs::Money = 700.0f;
    cc->engineRunning = false;
    // The prices passed are the real ones, 0.9 × 1080 = 972 and 0.8 × 500 = 400. The reward flag
    // has to win over them, for the money as well as for the MoneySpent total.
    db->GasService(true, 972);
    db->RepairService(true, 400);
    EXPECT_FLOAT_EQ(Prefs::Money, 700);
    EXPECT_FLOAT_EQ(Prefs::MoneySpent, 0);
    EXPECT_FLOAT_EQ(Prefs::Fuel, 1);
    EXPECT_FLOAT_EQ(Prefs::TruckDamage, 1);
    EXPECT_TRUE(cc->engineRunning);
}

TEST_F(Offers, WatchAsksTheVideoControllerForTheOffersService) {
    // The scripted client replaces the real one before the manager exists, so its loads are
    // answered here and can be counted.
    auto& client = ads::RewardBasedVideoAd::Instance().UseClient<ads::ScriptedVideoAds>();
    client.loadAnswer = ads::ScriptedVideoAds::LoadAnswer::Succeed;
    GameObject* assets = GameObject::Create("Assets");
    GameObject* ads = child(child(assets, "Ads"), "RewardedVideo");
    auto* manager = ads->AddComponent<game::RewardedAdsManager>();
    steps(1);
    Prefs::Money = 700.0f;
    db->OnClick("Wreck");
    button("RepairGas/Bg/Watch")->Press();
    EXPECT_EQ(manager->type, "RepairService");
    EXPECT_TRUE(client.showing());
    // The first video has to be closed, or showing() further down would be true without the second
    // press having done anything.
    client.Close();
    db->OnClick("FuelRunOut");
    button("RepairGas/Bg/Watch")->Press();
    EXPECT_EQ(manager->type, "GasService");
    EXPECT_TRUE(client.showing()) << "one video per press, the earlier offer's listener is gone";
    // One load for each of the two presses. A leftover Wreck listener on the shared Watch button
    // would ask for a repair video as well.
    EXPECT_EQ(client.loads(), 2);
    EXPECT_FLOAT_EQ(Prefs::Money, 700);
}

TEST_F(Offers, WatchingWithoutAVideoControllerChangesNothing) {
    Prefs::Money = 700.0f;
    db->OnClick("FuelRunOut");
    button("RepairGas/Bg/Watch")->Press();
    EXPECT_FLOAT_EQ(Prefs::Money, 700);
    // The panel stays open, so the player can still choose to pay.
    EXPECT_TRUE(at("RepairGas")->activeSelf());
    EXPECT_EQ(errors(), 0);
}

}  // namespace
