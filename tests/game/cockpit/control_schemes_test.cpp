// The on-screen controls: input ramps, the three schemes, the cruise throttle, the brake
// lamps and the driving sounds.
#include "engine/input/input_state.h"
#include "tests/game/cockpit/cockpit_fixture.h"

using namespace cockpit_test;

namespace {

class Controls : public CockpitTest {
protected:
    void SetUp() override {
        // Set before build(), so that the controls start with the button scheme whatever an
        // earlier test left in the preference.
        Prefs::Controller = 0;
        build();
    }
    GameObject* group(const char* name) const { return controls->transform()->Find(name)->gameObject(); }
    // Asks before the first step, so a condition that already holds gives 0. After 1000 frames it
    // gives up and returns 1000, which makes the comparison fail instead of hanging the test.
    int framesUntil(const std::function<bool()>& done) {
        int n = 0;
        while (!done() && n < 1000) {
            steps(1);
            ++n;
        }
        return n;
    }
};

TEST_F(Controls, GasRampsUpInAboutSixtySevenFramesAndDownInThirtyFour) {
    gas->pressing = true;
    // 67 frames to full gas mean about 0.015 a frame, and 34 frames back mean about 0.03, so the
    // pedal falls twice as fast as it rises. The tolerance of one frame covers the rounding.
    EXPECT_NEAR(framesUntil([&] { return mobile->gasInput >= 1; }), 67, 1);
    EXPECT_FLOAT_EQ(cc->throttleInput, 1);
    gas->pressing = false;
    EXPECT_NEAR(framesUntil([&] { return mobile->gasInput <= 0; }), 34, 1);
}

TEST_F(Controls, ButtonsSteerWithTheSensitivityRamp) {
    right->pressing = true;
    steps(10);
    // The rate works out at 0.51 * 0.5 + 0.2 = 0.455 a second, so ten frames of 0.02 s bring the
    // input to 0.091.
    float s = (0 + 0.51f) * 0.5f + 0.2f;
    EXPECT_NEAR(mobile->rightInput, 10 * s * 0.02f, 1e-4f);
    EXPECT_NEAR(cc->steerInput, mobile->rightInput, 1e-5f);
    right->pressing = false;
    left->pressing = true;
    steps(200);
    EXPECT_FLOAT_EQ(cc->steerInput, -1);
}

TEST_F(Controls, TiltSteersInsideItsDeadZoneToCentreAndClampsAtFullLock) {
    mobile->ChangeController(1);
    auto& input = InputState::current();
    // By the formula at the end of this test a tilt of 0.5 would give 0.5 * (5 + 1.53) = 3.265,
    // hence the clamp to 1. The tilt of -0.1 gives -0.1 * 2.53 = -0.253, well clear of it.
    input.setAcceleration({0.5f, 0, 0});
    steps(60);
    EXPECT_FLOAT_EQ(mobile->gyroInput, 1) << "clamped to full lock";
    input.setAcceleration({0.015f, 0, 0});
    steps(120);
    EXPECT_NEAR(mobile->gyroInput, 0, 1e-3f) << "a slight tilt steers back to centre";
    input.setAcceleration({-0.1f, 0, 0});
    steps(120);
    EXPECT_NEAR(mobile->gyroInput, -0.1f * (0.1f * 10 + 0.51f * 3), 1e-3f);
}

TEST_F(Controls, EachSchemeShowsOnlyItsGroupAndBindsItsHornAndIndicators) {
    struct Case {
        int index;
        const char* group;
        vehicle::SteeringSource source;
    };
    // The button scheme comes last because the fixture starts in it: only after the other two does
    // choosing it prove a real change. It reports no steering source of its own.
    for (Case c : {Case{1, "Accelerometer", vehicle::SteeringSource::Tilt},
                   Case{2, "SteeeringWheel", vehicle::SteeringSource::Wheel},
                   Case{0, "Button", vehicle::SteeringSource::None}}) {
        mobile->ChangeController(c.index);
        for (const char* g : {"Button", "Accelerometer", "SteeeringWheel"})
            EXPECT_EQ(group(g)->activeSelf(), std::string_view(g) == c.group) << c.index << " " << g;
        EXPECT_EQ(mobile->hornButton.get(), group(c.group)->transform()->Find("Horn")->GetComponent<HoldButton>());
        EXPECT_EQ(db->leftIndicatorButton.get(),
                  group(c.group)->transform()->Find("SignalLeft")->GetComponent<Image>());
        EXPECT_EQ(vehicle::Settings::current().steeringSource, c.source);
        // The choice is also written to the preference.
        EXPECT_EQ(int(Prefs::Controller), c.index);
    }
}

TEST_F(Controls, TiltMovesTheBrakeButtonsAndTheWheelPutsThemBack) {
    // Read before the first change of scheme, as tilt overwrites both positions.
    Vector3 brakeAt = brake->transform()->localPosition(), retarderAt = retarder->transform()->localPosition();
    mobile->ChangeController(1);
    EXPECT_EQ(brake->transform()->localPosition(), left->transform()->localPosition());
    EXPECT_FLOAT_EQ(retarder->transform()->localPosition().x, left->transform()->localPosition().x - 17.7f);
    EXPECT_EQ(brake->transform()->GetChild(0)->localScale(), Vector3(-1, 1, 1));
    // The wheel is chosen twice with the buttons in between, so restoring the places must also
    // work when nothing has been moved since the last time.
    mobile->ChangeController(2);
    mobile->ChangeController(0);
    mobile->ChangeController(2);
    EXPECT_EQ(brake->transform()->localPosition(), brakeAt);
    EXPECT_EQ(retarder->transform()->localPosition(), retarderAt);
    EXPECT_EQ(retarder->transform()->GetChild(0)->localScale(), Vector3(1, 1, 1));
}

TEST_F(Controls, TheRetarderBrakesAtATenthWhateverTheBrakeButtonSays) {
    brake->pressing = true;
    retarder->pressing = true;
    // Long enough for the brake button's own ramp to reach 1, which shows that the car gets the
    // retarder's 0.1 in place of the full value and not a ramp still under way.
    steps(80);
    EXPECT_FLOAT_EQ(mobile->brakeInput, 1);
    EXPECT_FLOAT_EQ(cc->brakeInput, 0.1f);
    EXPECT_TRUE(truckPart("Sounds/Retarder")->activeSelf());
    retarder->pressing = false;
    steps(1);
    EXPECT_FLOAT_EQ(cc->brakeInput, 1);
    EXPECT_FALSE(truckPart("Sounds/Retarder")->activeSelf());
}

TEST_F(Controls, BrakingLightsTheRearLampsAndEndsCruiseOnlyWithoutTailLights) {
    // With the car controller switched off, its own updates do not replace the speed of 80 written
    // next.
    cc->setEnabled(false);
    cc->speed = 80;
    db->OnClick("Headlight");  // low beam: the rear lamps are tail lights
    db->OnClick("CC");
    brake->pressing = true;
    steps(10);
    EXPECT_TRUE(cc->cruiseControl) << "braking with the low beam on keeps cruising";
    brake->pressing = false;
    steps(30);
    // One click lights the low beam and two more are needed to get back to off, so the assertions
    // below make sure that the cycle has ended there with cruise still on.
    db->OnClick("Headlight");
    db->OnClick("Headlight");  // off again
    ASSERT_FALSE(cc->lowBeamHeadLightsOn);
    ASSERT_TRUE(cc->cruiseControl);
    brake->pressing = true;
    // A single frame must be enough to end cruise and switch the lamp on; the glow then has 60
    // more frames to reach full red.
    steps(1);
    EXPECT_FALSE(cc->cruiseControl);
    EXPECT_TRUE(truckPart("Chassis/Lights/Brake")->activeSelf());
    steps(60);
    EXPECT_TRUE(mobile->isBrakeSetOn);
    EXPECT_NEAR(brakeGlow->color().r, 1, 0.01f);
    brake->pressing = false;
    steps(40);
    EXPECT_TRUE(mobile->isBrakeSetOff);
    EXPECT_FALSE(truckPart("Chassis/Lights/Brake")->activeSelf());
    EXPECT_NEAR(brakeGlow->color().a, 0.35f, 0.02f);
}

TEST_F(Controls, AHissFollowsTheFirstGasAfterBrakingAndArmsTheReleaseSound) {
    auto* hiss = truckPart("Sounds/AirBrake");
    // This object is active from the start, so the test asks whether the source is playing. The
    // hiss object starts inactive, and its active state is the sign there.
    auto* release = truckPart("Sounds/BrakeOff")->GetComponent<AudioSource>();
    gas->pressing = true;
    steps(1);
    EXPECT_TRUE(hiss->activeSelf()) << "armed from the start";
    gas->pressing = false;
    steps(1);
    EXPECT_FALSE(hiss->activeSelf());
    // This second press comes without any braking since the first, so the hiss must stay off; only
    // the braking further down arms it again.
    gas->pressing = true;
    steps(1);
    EXPECT_FALSE(hiss->activeSelf()) << "no second hiss without braking";
    gas->pressing = false;
    brake->pressing = true;
    steps(5);
    brake->pressing = false;
    steps(30);
    EXPECT_TRUE(release->isPlaying()) << "the hiss armed the release sound";
}

TEST_F(Controls, TheHornSoundsWhileHeld) {
    auto* horn = group("Button")->transform()->Find("Horn")->GetComponent<HoldButton>();
    horn->pressing = true;
    steps(1);
    EXPECT_TRUE(truckPart("Sounds/Horn")->GetComponent<AudioSource>()->isPlaying());
    horn->pressing = false;
    steps(1);
    EXPECT_FALSE(truckPart("Sounds/Horn")->activeSelf());
}

// Has no SetUp of its own, unlike the fixture above, so the test can choose the keyboard before
// build() starts the controls.
class KeyboardControls : public CockpitTest {};

TEST_F(KeyboardControls, HideTheTouchButtonsAndSwitchThemselvesOff) {
    vehicle::Settings::current().controllerType = vehicle::ControllerType::Keyboard;
    build();
    EXPECT_FALSE(mobile->enabled());
    EXPECT_FALSE(gas->gameObject()->activeSelf());
    EXPECT_FALSE(controls->transform()->Find("SteeeringWheel")->gameObject()->activeSelf());
    EXPECT_FALSE(cc->semiAutomaticGear);
}

}  // namespace
