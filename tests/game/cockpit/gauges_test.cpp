// The dashboard's read-outs, clock and fuel gauge: burning, warnings, the empty tank and
// the rescue of a truck thrown out of the world.
#include <functional>

#include "engine/core/registry.h"
#include "game/services/rescue_truck.h"
#include "packages/sky/sky_controller.h"
#include "tests/game/cockpit/cockpit_fixture.h"

using namespace cockpit_test;

namespace {

// A frame a little longer than the dashboard's 0.07 s tick: one tick a frame.
constexpr float tick = 0.0701f;

// Fixture for the read-outs. The gauges refresh on a short tick, and a counter x runs up to 70
// ticks before the slow update, which moves the fuel gauge and checks for low fuel, an empty tank
// and an impossible speed.
class Gauges : public CockpitTest {
protected:
    void SetUp() override {
        // The stored fuel and the sky have to exist before build(), because the gauge takes its
        // first level from the store as the scene loads.
        Prefs::Fuel = 0.8f;
        GameObject::Create("Sky")->AddComponent<sky::SkyController>();
        build();
        cc->setEnabled(false);  // the truck holds whatever speed a test gives it
        cc->engineRunning = true;
    }
    void ticks(int n) { steps(n, tick); }
    // Ticks until the slow update is next (x == 70) or has just run (x == 1).
    void untilTick(int x) {
        // The test on i forces at least one tick, so a call made when x already has the wanted
        // value runs a whole cycle to the next one. The limit of 80 is above the 70 ticks of a
        // cycle; it ends the loop without an error if x never gets there.
        for (int i = 0; i < 80 && (i == 0 || gauges->x != x); ++i) ticks(1);
    }
    void untilSlowUpdate() { untilTick(1); }
};

TEST_F(Gauges, SpeedReadsTheWholeKilometresPerHour) {
    // Decimals are cut and not rounded: 57.9 reads 57.
    for (auto [speed, shown] : std::vector<std::pair<float, std::string>>{
             {0, "0"}, {57.9f, "57"}, {199.5f, "199"}, {230.7f, "230"}}) {
        cc->speed = speed;
        ticks(1);
        EXPECT_EQ(speedLabel->text, shown) << speed;
    }
}

TEST_F(Gauges, GearReadsNeutralWhileShiftingTheStickNumberForwardAndRInReverse) {
    struct Case {
        bool changing;
        int direction, gear;
        const char* shown;
    };
    // Shifting wins over the gear: index 3 reads N during the shift and D8 after it. The number
    // does not grow evenly with the index (0 gives 2, 3 gives 8, 6 gives 12, 7 gives 0), so it
    // cannot be worked out with one factor. In reverse the index is ignored.
    for (Case c : {Case{true, 1, 3, "N"}, Case{false, 1, 0, "D2"}, Case{false, 1, 3, "D8"}, Case{false, 1, 6, "D12"},
                   Case{false, 1, 7, "D0"}, Case{false, -1, 0, "R"}, Case{false, -1, 4, "R"}}) {
        cc->changingGear = c.changing;
        cc->direction = c.direction;
        cc->currentGear = c.gear;
        ticks(1);
        EXPECT_EQ(gearLabel->text, c.shown) << c.gear;
    }
}

TEST_F(Gauges, NeedlesTurnWithRevolutionsAndSpeed) {
    cc->engineRPM = 1400;
    cc->speed = 50;
    ticks(1);
    // The needles turn down from their rest angles: 1400 rpm takes 20 degrees off 100, and 50 km/h
    // takes 80 off 136, leaving 56. DeltaAngle makes the angle signed, so a reading that wraps at
    // 360 compares correctly.
    EXPECT_NEAR(Mathf::DeltaAngle(0, gauges->RPMNeedle->transform()->localEulerAngles().z), 100 - 20, 1e-3f);
    EXPECT_NEAR(Mathf::DeltaAngle(0, gauges->KmhNeedle->transform()->localEulerAngles().z), 136 - 80, 1e-3f);
}

TEST_F(Gauges, MilesPerHourSetsTheCaptionAndScalesTheReadOut) {
    // The unit is set before the second set of read-outs is created, and the single step lets that
    // component start with it. 100 km/h is about 62.1 mph, shown as 62.
    vehicle::Settings::current().speedUnit = vehicle::SpeedUnit::Mph;
    auto* second = ui->transform()->Find("DashBoard")->gameObject();
    auto* mph = child(second, "Mph")->AddComponent<RCC_DashboardInputs>();
    auto* label = child(second, "MphSpeed")->AddComponent<Text>();
    auto* caption = child(second, "MphCaption")->AddComponent<Text>();
    mph->KMHLabel = label;
    mph->SpeedType = caption;
    steps(1);
    cc->speed = 100;
    ticks(2);
    EXPECT_EQ(caption->text, "MPH");
    EXPECT_EQ(label->text, "62");
}

TEST_F(Gauges, TheClockShowsHoursAndMinutesOfTheSky) {
    auto* sky = Scene::FindObjectOfType<sky::SkyController>();
    sky->dayLengthMinutes = 0;  // hold the clock
    // Minutes are cut, not rounded: 7.999 h has 0.999 × 60 = 59.94 minutes and reads 7:59, where
    // rounding would give 60. Minutes have two digits, hours no leading zero.
    for (auto [hour, shown] :
         std::vector<std::pair<float, std::string>>{{13.5f, "13:30"}, {7.999f, "7:59"}, {9.25f, "9:15"}, {0, "0:00"}}) {
        sky->setHour(hour);
        gauges->GetValues2();
        EXPECT_EQ(clock->text, shown) << hour;
    }
}

TEST_F(Gauges, DrivingBurnsTheGaugeByTheTrucksConsumption) {
    cc->fuelConsumption = 6.54e-6f;  // 90 km/h, 1500 rpm, full throttle
    untilSlowUpdate();
    // A tick burns 4 × 6.54e-6 = 2.6e-5 of the tank, so 70 ticks burn about 0.0018 and the gauge
    // goes from 0.8 to about 0.7982. The tolerance is a little over one tick's share.
    EXPECT_NEAR(fuelGauge->fillAmount(), 0.8f - 70 * 4 * 6.54e-6f, 3e-5f);
    float after = fuelGauge->fillAmount();
    // Stops at the last tick before the next slow update. Until then the burn is only collected in
    // totalConsumption.
    untilTick(70);
    EXPECT_FLOAT_EQ(fuelGauge->fillAmount(), after) << "the gauge moves only at the slow update";
}

TEST_F(Gauges, TheLowFuelWarningShowsBelowThreeTenthsOnceForTenSeconds) {
    GameObject* message = ui->transform()->Find("DashBoard/Fuel/Message")->gameObject();
    // The limit is strict: 0.3 gives no warning, 0.2999 does.
    fuelGauge->setFillAmount(0.3f);
    untilSlowUpdate();
    EXPECT_FALSE(message->activeSelf()) << "0.3 is not yet low";
    fuelGauge->setFillAmount(0.2999f);
    untilSlowUpdate();
    EXPECT_TRUE(message->activeSelf());
    EXPECT_EQ(message->transform()->Find("Image/Text")->GetComponent<Text>()->text, "Low fuel!");
    run(10.1f);
    EXPECT_FALSE(message->activeSelf());
    // The tank is still low here, so only the latch keeps the message hidden. A refill releases
    // it, as a later test shows.
    untilSlowUpdate();
    EXPECT_FALSE(message->activeSelf()) << "a latch: once per scene";
}

TEST_F(Gauges, AnEmptyTankStrandsTheTruckAtTheNextSlowUpdate) {
    GameObject* runOut = ui->transform()->Find("DashBoard/Fuel/FuelRunOut")->gameObject();
    // Starts a fresh cycle before the tank is emptied, so that the whole wait up to x == 70 passes
    // without a fuel check.
    untilSlowUpdate();
    // 0.005 already counts as empty; the gauge need not reach 0.
    fuelGauge->setFillAmount(0.005f);
    untilTick(70);
    EXPECT_TRUE(cc->engineRunning) << "not before the next slow update";
    ticks(1);
    EXPECT_FALSE(cc->engineRunning);
    EXPECT_TRUE(runOut->activeSelf());
    EXPECT_TRUE(db->isWreckOrFuelOut);
}

// However the tank was filled again, the warning and the empty tank come again the next
// time it runs low: no free fuel after the first refill.
TEST_F(Gauges, AfterARefillTheTankWarnsAndRunsDryAgain) {
    GameObject* message = ui->transform()->Find("DashBoard/Fuel/Message")->gameObject();
    GameObject* runOut = ui->transform()->Find("DashBoard/Fuel/FuelRunOut")->gameObject();
    struct Refill {
        const char* how;
        std::function<void()> fill;
    };
    for (const Refill& r : std::vector<Refill>{
             {"the fuel offer", [&] { db->GasService(false, 0); }},
             {"a watched video", [&] { db->GasService(true, 0); }},
             {"a station filling the gauge", [&] {
                  fuelGauge->setFillAmount(1);
                  // This refill does not go through GasService, so the stranded state is undone by
                  // hand. The slow update after it lets the dashboard see a full tank and arm its
                  // warnings again.
                  runOut->SetActive(false);
                  db->isWreckOrFuelOut = false;
                  cc->engineRunning = true;
                  untilSlowUpdate();
              }}}) {
        fuelGauge->setFillAmount(0.005f);
        untilSlowUpdate();
        ASSERT_FALSE(cc->engineRunning) << r.how;
        // Outlasts the ten seconds of the warning, so a message seen after the refill is a new one
        // and not the old one still showing.
        run(10.1f);
        r.fill();
        ASSERT_TRUE(cc->engineRunning) << r.how;
        fuelGauge->setFillAmount(0.2f);
        untilSlowUpdate();
        EXPECT_TRUE(message->activeSelf()) << r.how << ": low again";
        fuelGauge->setFillAmount(0.005f);
        untilSlowUpdate();
        EXPECT_FALSE(cc->engineRunning) << r.how << ": dry again";
        EXPECT_TRUE(runOut->activeSelf()) << r.how;
        EXPECT_TRUE(db->isWreckOrFuelOut) << r.how;
    }
}

TEST_F(Gauges, SetLabelsLoadsTheStoredFuelOfANewTruckOnly) {
    fuelGauge->setFillAmount(0.35f);  // burnt since the scene loaded; the store still says 0.8
    // SetLabels may run again in the middle of a drive. Loading the store for the same truck would
    // put the gauge back to 0.8 and give away the fuel burnt since.
    gauges->SetLabels();
    EXPECT_FLOAT_EQ(fuelGauge->fillAmount(), 0.35f) << "the same truck keeps its tank";

    // The truck's name is what tells the two cases apart, so it has to change before SetLabels is
    // called.
    Prefs::CurrentTruck = std::string("Volvo");  // the dealership stored the old tank and swapped
    Prefs::Fuel = 0.42f;
    gauges->SetLabels();
    EXPECT_FLOAT_EQ(fuelGauge->fillAmount(), 0.42f) << "another truck brings its own tank";
}

// The burn over a minute of game time at a steady consumption figure, as the tank sees it
// (the gauge and what waits for the next slow update).
class FuelBurn : public Gauges, public testing::WithParamInterface<int> {};

TEST_P(FuelBurn, TheSameEveryGameSecondAtAnyFrameRate) {
    const int fps = GetParam();
    cc->fuelConsumption = 6.54e-6f;
    // Gauge minus pending burn is the true level, so the result does not depend on where in the
    // slow cycle the minute starts or ends.
    const float before = fuelGauge->fillAmount() - gauges->totalConsumption;
    const int frames = 60 * fps;
    steps(frames, 1.0f / static_cast<float>(fps));
    const float burnt = before - (fuelGauge->fillAmount() - gauges->totalConsumption);
    // About 857 ticks × 2.6e-5 = 0.022 of the tank. At 30 frames per second a tick falls due on
    // the third frame, at 0.1 s; if the extra 0.03 s were dropped each time, only 600 ticks would
    // fit and the truck would burn 30 % less.
    const float meant = 60 / 0.07f * 4 * 6.54e-6f;  // a tick's share every 0.07 s
    EXPECT_NEAR(burnt / meant, 1, 0.02) << fps << " frames per second";
}

INSTANTIATE_TEST_SUITE_P(FramesPerSecond, FuelBurn, testing::Values(30, 60, 120));

TEST_F(Gauges, ATruckFasterThanAnyRoadIsRescuedForFree) {
    GameObject* menu = child(ui, "RescueMenu");
    menu->AddComponent<game::RescueTruck>();
    // The rescue has to work from a hidden menu, and leaves it hidden, as the last check shows.
    menu->SetActive(false);  // the menu waits hidden
    GameObject* city = child(child(GameObject::Create("Areas"), "SpawnPoints"), "Berlin");
    child(city, "TrailerSpawn", {40, 0, 500});
    child(city, "TruckSpawn", {-40, 0.8f, 500});
    Prefs::IsTrailerContacted = false;
    Prefs::Money = 100.0f;
    // 250 is still accepted and 251 is not. The first wait shows that the truck stays where it is
    // at the limit itself.
    cc->speed = 250;
    untilSlowUpdate();
    EXPECT_LT(truckObject->transform()->position().z, 400);
    cc->speed = 251;
    untilSlowUpdate();
    EXPECT_NEAR(truckObject->transform()->position().z, 500, 1e-3) << "towed to the city";
    EXPECT_FLOAT_EQ(Prefs::Money, 100) << "free";
    EXPECT_FALSE(menu->activeSelf());
}

// The slow update looks for a rescue menu that this scene does not have; it has to pass over that
// without logging an error.
TEST_F(Gauges, WithoutARescueMenuTheSpeedCheckIsHarmless) {
    cc->speed = 400;
    untilSlowUpdate();
    EXPECT_EQ(errors(), 0);
}

}  // namespace
