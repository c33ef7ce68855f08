// The game's own driving scene played with the keys alone: on every platform the game can be
// started for, and on every control scheme and gear mode of the phone's cockpit, every key of
// the key table does what the help says.
#include "engine/app/application.h"
#include "engine/core/scene.h"
#include "engine/input/input_state.h"
#include "engine/time/time.h"
#include "game/cockpit/dashboard_buttons.h"
#include "game/cockpit/rcc_mobile_buttons.h"
#include "game/persistence/prefs.h"
#include "game/scene/init.h"
#include "packages/vehicle/camera_rig.h"
#include "packages/vehicle/car_controller.h"
#include "packages/vehicle/settings.h"
#include "tests/support/content_scene.h"
#include "tests/support/fixture.h"

namespace {

using namespace engine;
using game::Prefs;

// Key presses are written into the input state and the scene is stepped at 0.02 s, so the game
// sees them on its next frame as it would a real keyboard. The shared helpers load the scene,
// start the engine and turn durations into frames; two parameterised suites then drive the truck
// and read its inputs, speed and direction. Each test is one long sequence in which the truck's
// speed and gear carry over from one key to the next, so moving a step changes what the later ones
// start from.
class MainSceneKeys : public testing_support::EngineTest {
protected:
    MainSceneKeys() { vehicle::Settings::Reset(); }
    ~MainSceneKeys() override {
        vehicle::Settings::Reset();
        // The platform is set through a static call and would outlast the test, so a run as Editor
        // or Desktop puts Android back for whatever follows.
        Application::setPlatform(RuntimePlatform::Android);
    }
    void start(RuntimePlatform platform) {
        // Platform, control scheme and gear mode have to be chosen before the load, because the
        // scene starts up with them.
        Application::setPlatform(platform);
        ASSERT_EQ(testing_support::LoadContentScene("Main"), "");
        Time::setFixedDeltaTime(0.02f);
        seconds(0.1f);
        truck = Scene::FindObjectOfType<vehicle::CarController>();
        db = Scene::Find("UI/DashBoard")->GetComponent<game::DashboardButtons>();
        ASSERT_TRUE(truck && db);
        if (!truck->engineRunning) tap(KeyCode::Return);
        ASSERT_TRUE(truck->engineRunning) << "Enter starts the engine";
        seconds(7);  // the start intro
    }
    // Seconds become whole frames, with a fraction dropped: 7 s gives 350 steps, 0.8 s gives 40.
    void seconds(float s) { step(static_cast<int>(s / 0.02f), 0.02f); }
    // One frame with the key down and one with it up, so that two taps in a row are seen as two
    // separate presses.
    void tap(KeyCode key) {
        keys().pressKey(key);
        step(1, 0.02f);
        keys().releaseKey(key);
        step(1, 0.02f);
    }
    void hold(KeyCode key, float s) {
        keys().pressKey(key);
        seconds(s);
        keys().releaseKey(key);
    }
    // Holds the brake key; the slowest the truck went meanwhile (km/h). The editor's own
    // keyboard driving backs up on the held key; the phone's cockpit waits for a new press.
    float brakeToAStop(float s) {
        keys().pressKey(KeyCode::S);
        float slowest = std::fabs(along());
        for (int i = 0; i < s / 0.02f; ++i) {
            step(1, 0.02f);
            slowest = std::min(slowest, std::fabs(along()));
        }
        keys().releaseKey(KeyCode::S);
        return slowest;
    }
    // Signed speed along the truck's heading, km/h.
    float along() const {
        // The dot product keeps only the part of the velocity along the heading, so sideways
        // sliding does not count and reversing is negative. Rolling back at 1 m/s gives -3.6,
        // which passes a check for less than -3.
        Vector3 v = truck->GetComponent<Rigidbody>()->velocity;
        return Vector3::Dot(v, truck->transform()->forward()) * 3.6f;
    }
    static InputState& keys() { return InputState::current(); }

    vehicle::CarController* truck = nullptr;
    game::DashboardButtons* db = nullptr;
};


class EveryPlatform : public MainSceneKeys, public testing::WithParamInterface<RuntimePlatform> {};

TEST_P(EveryPlatform, DrivesOnTheKeys) {
    start(GetParam());
    hold(KeyCode::W, 6);
    EXPECT_GT(along(), 15) << "W pulls away";
    keys().pressKey(KeyCode::D);
    seconds(1);
    EXPECT_GT(truck->steerInput, 0.3f) << "D steers right";
    keys().releaseKey(KeyCode::D);
    EXPECT_LT(brakeToAStop(6), 2) << "S stops";
    // brakeToAStop() releases the key without stepping afterwards. The tap supplies a frame with S
    // up, so the hold that follows is a new press, which the phone's cockpit needs before it backs
    // up.
    tap(KeyCode::S);
    hold(KeyCode::S, 4);
    EXPECT_LT(along(), -3) << "S pressed again at a standstill backs up";
    EXPECT_EQ(errors(), 0);
}

INSTANTIATE_TEST_SUITE_P(Platforms, EveryPlatform,
                         testing::Values(RuntimePlatform::Android, RuntimePlatform::IPhonePlayer,
                                         RuntimePlatform::Editor, RuntimePlatform::Desktop));

// {scheme, automatic gears}
class EveryScheme : public MainSceneKeys, public testing::WithParamInterface<std::tuple<int, bool>> {};

TEST_P(EveryScheme, EveryKeyDoesWhatTheHelpSays) {
    auto [scheme, automatic] = GetParam();
    Prefs::Controller = scheme;
    Prefs::Gear = std::string(automatic ? "Auto" : "Manual");
    start(RuntimePlatform::Android);
    ASSERT_EQ(truck->automaticGear, automatic);

    hold(KeyCode::W, 5);
    EXPECT_GT(along(), 15) << "throttle";
    // The sign folds both directions into one check: A with a steerInput of -0.5 gives 0.5. The
    // 1.5 s after the release let the steering come back before the other key is tried.
    for (auto [key, sign] : {std::pair{KeyCode::A, -1.0f}, std::pair{KeyCode::D, 1.0f}}) {
        keys().pressKey(key);
        seconds(0.8f);
        EXPECT_GT(truck->steerInput * sign, 0.3f) << "steering";
        keys().releaseKey(key);
        seconds(1.5f);
    }
    keys().pressKey(KeyCode::Space);
    step(2, 0.02f);
    EXPECT_EQ(truck->handbrakeInput, 1.0f) << "handbrake";
    keys().releaseKey(KeyCode::Space);
    step(2, 0.02f);
    EXPECT_EQ(truck->handbrakeInput, 0.0f);
    auto* controls = Scene::Find("UI/Controls")->GetComponent<game::RCC_MobileButtons>();
    keys().pressKey(KeyCode::R);
    step(2, 0.02f);
    EXPECT_TRUE(controls->airButton->pressing) << "retarder";
    keys().releaseKey(KeyCode::R);
    keys().pressKey(KeyCode::H);
    step(2, 0.02f);
    EXPECT_TRUE(controls->hornButton && controls->hornButton->pressing) << "horn";
    keys().releaseKey(KeyCode::H);

    for (auto [key, signal] : {std::pair{KeyCode::Z, "left"}, std::pair{KeyCode::X, "right"},
                               std::pair{KeyCode::K, "hazard"}}) {
        tap(key);
        EXPECT_EQ(db->signal, signal);
        tap(key);
        EXPECT_EQ(db->signal, "");
    }
    bool low = truck->lowBeamHeadLightsOn;
    tap(KeyCode::L);
    EXPECT_NE(truck->lowBeamHeadLightsOn, low) << "lights";
    auto* rig = Scene::FindObjectOfType<vehicle::CameraRig>();
    int view = rig->cameraMode();
    tap(KeyCode::V);
    EXPECT_NE(rig->cameraMode(), view) << "camera";

    // Manual gears go up on the gear-up key.
    keys().pressKey(KeyCode::W);
    // Up to 20 s of throttle, looked at once a second. In manual mode this allows at most one
    // upshift per second, and only above 80 % of the maximum revs: with a maximum of 2000 that
    // means over 1600.
    for (int i = 0; i < 20 && truck->speed <= 61; ++i) {
        seconds(1);
        if (!automatic && truck->engineRPM > 0.8f * truck->maxEngineRPM) tap(KeyCode::Period);
    }
    keys().releaseKey(KeyCode::W);
    ASSERT_GT(truck->speed, 61);
    tap(KeyCode::C);
    EXPECT_TRUE(truck->cruiseControl) << "cruise control";
    tap(KeyCode::C);
    EXPECT_FALSE(truck->cruiseControl);

    EXPECT_LT(brakeToAStop(12), 2) << "brake";
    tap(KeyCode::S);
    hold(KeyCode::S, 6);
    EXPECT_LT(along(), -3) << "brake pressed again at a standstill: reverse";
    // The truck is rolling backwards here, so W first works as the brake. The near-zero speed
    // after 4 s also shows that the held key did not carry on into driving forward.
    hold(KeyCode::W, 4);
    EXPECT_LT(std::fabs(along()), 2) << "in reverse the throttle key brakes";
    tap(KeyCode::W);
    hold(KeyCode::W, 4);
    EXPECT_GT(along(), 3) << "and pressed again drives forward";

    // The gear keys: the selector in automatic, the gears in manual.
    hold(KeyCode::S, 6);
    // The brake hold above has brought the truck to rest without going into reverse, since on the
    // phone's cockpit that takes a new press. The change of direction therefore comes from the
    // gear key.
    tap(KeyCode::Comma);
    seconds(2);
    EXPECT_EQ(truck->direction, -1) << "gear down from first: reverse";
    tap(KeyCode::Period);
    seconds(2);
    EXPECT_EQ(truck->direction, 1) << "gear up from reverse: forward";
    EXPECT_EQ(errors(), 0);
}

// Three schemes with two gear modes give six runs.
INSTANTIATE_TEST_SUITE_P(SchemesAndGears, EveryScheme,
                         testing::Combine(testing::Values(0, 1, 2), testing::Bool()));

}  // namespace
