// The controller's engine switch, gear changes and fuel figure, as the cockpit uses them.
#include "tests/packages/vehicle/rig_fixture.h"

using namespace vehicle_test;

namespace {
class Gearbox : public RigTest {
protected:
    void SetUp() override {
        road();
        t = truck();
        cc = t->GetComponent<CarController>();
        cc->automaticGear = false;
        steps(5);
    }
    GameObject* t = nullptr;
    CarController* cc = nullptr;
    AudioClip clip;  // a second of sound, long enough to hear it playing
    Gearbox() { clip.lengthSeconds = 1; }
};

// Starts a gear change on another component, as the cockpit buttons do.
class Shifter : public Component {};
}  // namespace

TEST_F(Gearbox, AGearChangeOpensTheClutchForTheShiftDelay) {
    cc->gearShiftingDelay = 0.5f;
    cc->ShiftTo(3);
    EXPECT_TRUE(cc->changingGear);
    EXPECT_EQ(cc->currentGear, 0);
    steps(24);  // 0.48 s
    EXPECT_TRUE(cc->changingGear);
    EXPECT_EQ(cc->currentGear, 0);
    steps(2);
    EXPECT_FALSE(cc->changingGear);
    EXPECT_EQ(cc->currentGear, 3);
    EXPECT_EQ(cc->direction, 1);
}

TEST_F(Gearbox, ReverseIsGearMinusOneAndARestartReplacesTheRunningChange) {
    cc->ShiftTo(2);
    steps(5);
    cc->ShiftTo(-1);  // the selector moved again before the first change finished
    steps(30);
    EXPECT_EQ(cc->currentGear, 0);
    EXPECT_EQ(cc->direction, -1);
    EXPECT_FALSE(cc->changingGear);
    // The routine can also run on another component; it survives the controller going.
    auto* other = GameObject::Create("Cockpit")->AddComponent<Shifter>();
    other->StartCoroutine(cc->ChangeGear(1));
    EXPECT_TRUE(cc->changingGear);
    Destroy(t);
    steps(30);
    EXPECT_EQ(errors(), 0);
}

TEST_F(Gearbox, TheEngineToggleStartsSilentlyWhenRewardedAndNeedsFuel) {
    auto* starter = child(t, "Starter")->AddComponent<AudioSource>();
    starter->playOnAwake = false;
    starter->clip = &clip;
    cc->startSound = starter;
    cc->KillOrStartEngine();
    EXPECT_FALSE(cc->engineRunning);
    steps(100);
    EXPECT_LT(cc->engineRPM, 50.0f) << "winds down";
    cc->KillOrStartEngine(true);
    EXPECT_TRUE(cc->engineRunning);
    EXPECT_FALSE(starter->isPlaying()) << "a rewarded start makes no starter noise";
    cc->KillOrStartEngine();
    cc->KillOrStartEngine();
    EXPECT_TRUE(cc->engineRunning);
    EXPECT_TRUE(starter->isPlaying());
    cc->fuelInput = false;
    steps(1);
    EXPECT_FALSE(cc->engineRunning) << "out of fuel, it stops";
    cc->KillOrStartEngine();
    EXPECT_FALSE(cc->engineRunning) << "and will not start";
}

TEST_F(Gearbox, TheEngineHumsWithItsRevsAndAShiftClicks) {
    auto source = [&](const char* name) {
        auto* s = child(t, name)->AddComponent<AudioSource>();
        s->playOnAwake = false;
        s->clip = &clip;
        return s;
    };
    cc->engineSound = source("Engine");
    cc->shiftSound = source("GearShift");
    steps(5);
    EXPECT_TRUE(cc->engineSound->isPlaying());
    float idle = cc->engineSound->pitch;
    cc->throttleInput = 1;
    steps(40);
    EXPECT_GT(cc->engineSound->pitch, idle + 0.3f);
    EXPECT_GT(cc->engineSound->volume, 0.9f);
    cc->ShiftTo(1);
    EXPECT_TRUE(cc->shiftSound->isPlaying());
    cc->KillEngine();
    steps(1);
    EXPECT_FALSE(cc->engineSound->isPlaying());
}

TEST_F(Gearbox, AStoppedEngineLeavesTheTruckStandingOnItsParkingBrake) {
    cc->KillEngine();
    cc->throttleInput = 1;
    steps(100);
    EXPECT_LT(cc->speed, 0.5f);
    EXPECT_GT(t->GetComponentsInChildren<WheelCollider>()[2]->brakeTorque, 0.0f);
}

TEST_F(Gearbox, TheConsumptionFigureMatchesTheWorkedExample) {
    vehicle::ConsumptionTuning tuning;  // S 130, C 4.3, T 2769
    EXPECT_NEAR(vehicle::InstantConsumption(90, 1500, 1, tuning), 5.885e-4f, 0.001e-4f);
    EXPECT_NEAR(vehicle::CurrentConsumption(90, 1500, 1, tuning), 6.54e-6f, 0.01e-6f);
    // Each 4.9 s dashboard update takes 70 × 4 of these off a full tank.
    EXPECT_NEAR(70 * 4 * vehicle::CurrentConsumption(90, 1500, 1, tuning), 0.00183f, 0.00001f);
    EXPECT_EQ(vehicle::CurrentConsumption(0.5f, 800, 1, tuning), 0.0f) << "standing burns nothing";
    // Below 50 km/h the speed term stays at its 50 km/h value.
    EXPECT_EQ(vehicle::InstantConsumption(20, 1500, 1, tuning), vehicle::InstantConsumption(50, 1500, 1, tuning));

    // The controller's figure each frame, from its own speed, revolutions and throttle.
    cc->throttleInput = 1;
    steps(200);
    float expected = vehicle::CurrentConsumption(cc->speed, cc->engineRPM, 1,
                                                 {cc->consumptionSpeed, cc->consumptionAtConstantSpeed,
                                                  cc->secondsPer100Km});
    EXPECT_GT(cc->fuelConsumption, 0.0f);
    EXPECT_NEAR(cc->fuelConsumption, expected, expected * 0.05f);
}

TEST_F(Gearbox, TheDashboardHearsOfEveryControllerThatIsEnabled) {
    std::vector<std::string> heard;
    int id = CarController::AddEnabledListener([&](CarController* c) { heard.push_back(c->gameObject()->name()); });
    truck({10, 0.8f, 0});
    cc->setEnabled(false);
    cc->setEnabled(true);
    CarController::RemoveEnabledListener(id);
    truck({20, 0.8f, 0});
    EXPECT_EQ(heard, (std::vector<std::string>{"Volvo", "Volvo"}));
}
