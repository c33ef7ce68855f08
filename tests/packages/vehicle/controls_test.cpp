// On-screen controls on the UI, fed by the UI's event system, and keyboard driving in the
// editor.
#include "engine/app/application.h"
#include "engine/input/input_state.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/key_shortcut.h"
#include "engine/ui/button.h"
#include "packages/vehicle/press_area.h"
#include "packages/vehicle/steering_wheel.h"
#include "tests/packages/vehicle/rig_fixture.h"

using namespace vehicle_test;

namespace {
// Every test starts with a canvas named "UI". control() finds it by that name and hangs each
// control under it, so the canvas has to exist before the first call.
class Controls : public RigTest {
protected:
    Controls() { GameObject::Create("UI")->AddComponent<Canvas>(); }
    // The platform is static and outlives the test, so the Editor setting made by the keyboard
    // test is put back here whatever the outcome.
    ~Controls() override { Application::setPlatform(RuntimePlatform::Android); }

    // A control over a screen rectangle (pixels from the bottom-left corner).
    template <class T>
    T* control(const std::string& name, Rect r) {
        GameObject* g = GameObject::Create(name);
        auto* rt = g->AddComponent<RectTransform>();
        rt->SetParent(GameObject::Find("UI")->transform(), false);
        // With both anchors and the pivot at the corner, sizeDelta is the plain size and
        // anchoredPosition the bottom-left corner. Rect {700, 0, 100, 100} therefore covers x 700
        // to 800 and y 0 to 100.
        rt->setAnchorMin({0, 0});
        rt->setAnchorMax({0, 0});
        rt->setPivot({0, 0});
        rt->setSizeDelta({r.width, r.height});
        rt->setAnchoredPosition({r.x, r.y});
        g->AddComponent<Image>();
        return g->AddComponent<T>();
    }
    EventSystem& events() { return EventSystem::current(); }
};
}  // namespace

TEST_F(Controls, AnAreaIsPressedWhileAFingerThatWentDownOnItIsDown) {
    auto* area = control<vehicle::PressArea>("OrbitArea", {0, 0, 800, 600});
    auto* gas = control<vehicle::HoldButton>("Gas", {700, 0, 100, 100});  // later: on top
    events().PointerDown(1, {100, 100});
    EXPECT_TRUE(area->pressing);
    events().PointerDown(2, {750, 50});
    EXPECT_TRUE(gas->pressing) << "the button lies on top of the area";
    // Finger 1 is now inside the button's rectangle when finger 2 lifts. The button must still let
    // go, so a press belongs to the finger that began it and not to whichever one is above it.
    events().PointerMove(1, {760, 60});
    events().PointerUp(2, {750, 50});
    EXPECT_FALSE(gas->pressing);
    EXPECT_TRUE(area->pressing) << "the first finger moved over the button but stays with the area";
    events().PointerUp(1, {760, 60});
    EXPECT_FALSE(area->pressing);
    events().PointerDown(3, {100, 100});
    // No PointerUp is sent for finger 3, so hiding the control has to clear the press by itself.
    area->gameObject()->SetActive(false);
    EXPECT_FALSE(area->pressing) << "a hidden control lets go";
}

TEST_F(Controls, AHoldButtonRisesAndFallsAtItsRates) {
    auto* gas = control<vehicle::HoldButton>("Gas", {0, 0, 100, 100});
    events().PointerDown(1, {50, 50});
    step(6, 0.02f);
    // Six steps are 0.12 s, so 0.6 means a rise of 5 per second. Ten more would give 1.6, which is
    // held at 1, and 0.1 s of falling at the same rate leaves 0.5.
    EXPECT_NEAR(gas->input, 0.6f, 1e-4f);
    step(10, 0.02f);
    EXPECT_EQ(gas->input, 1.0f);
    events().PointerUp(1, {50, 50});
    step(5, 0.02f);
    EXPECT_NEAR(gas->input, 0.5f, 1e-4f);
}

TEST_F(Controls, TheSteeringWheelTurnsByDraggingAndSpringsBack) {
    auto* wheel = control<vehicle::SteeringWheel>("Steering Wheel", {0, 0, 200, 200});
    // The drag angle is measured about the pivot, so the layout is read after the control is
    // placed and before the first touch.
    wheel->ReadLayout();
    events().PointerDown(1, {100, 190});  // the top of the wheel
    events().PointerMove(1, {170, 170});
    events().PointerMove(1, {190, 100});  // a quarter turn clockwise
    EXPECT_NEAR(wheel->angle, 90.0f, 0.01f);
    EXPECT_NEAR(wheel->value(), 90.0f / 270.0f, 1e-4f);
    // One more full circle in quarter turns: 180, 270, 360, then 450 if nothing stopped it. The
    // angle adds up move by move, since the last point alone looks the same as 90.
    for (Vector2 p : {Vector2{100, 10}, Vector2{10, 100}, Vector2{100, 190}, Vector2{190, 100}})
        events().PointerMove(1, p);
    EXPECT_EQ(wheel->angle, 270.0f) << "stops at full lock";
    // Clockwise is negative about z, so a wheel angle of 270 is a picture angle of -270, which may
    // read back as 90. DeltaAngle treats the two as equal.
    EXPECT_NEAR(Mathf::DeltaAngle(wheel->transform()->localEulerAngles().z, -270), 0, 0.01f) << "the picture turns";
    step(5, 0.02f);
    EXPECT_EQ(wheel->value(), 1.0f) << "held, it stays";
    events().PointerUp(1, {190, 100});
    step(10, 0.02f);
    // The wheel returns at 400 degrees per second: 0.2 s takes off 80 and leaves 190. The next 0.8
    // s could take off 320, so it must stop at exactly 0 without swinging past.
    EXPECT_NEAR(wheel->angle, 270.0f - 400 * 0.2f, 0.5f);
    step(40, 0.02f);
    EXPECT_EQ(wheel->angle, 0.0f);
}

TEST_F(Controls, TheDesktopKeysHoldThePedalsTurnTheWheelAndPressButtons) {
    auto* gas = control<vehicle::HoldButton>("Gas", {0, 0, 100, 100});
    gas->keyAction = "Throttle";
    auto* wheel = control<vehicle::SteeringWheel>("Steering Wheel", {200, 0, 200, 200});
    wheel->keyLeft = "Left";
    wheel->keyRight = "Right";
    auto* lights = control<Button>("Headlight", {500, 0, 80, 80});
    lights->gameObject()->AddComponent<KeyShortcut>()->action = "Lights";
    int clicks = 0;
    // Clicks are counted on the button's own event, so the shortcut has to go through the button
    // to be seen.
    lights->onClick.AddListener([&] { ++clicks; });

    auto& keys = InputState::current();
    keys.pressKey(KeyCode::UpArrow);  // the throttle's second key
    keys.pressKey(KeyCode::D);
    keys.pressKey(KeyCode::L);
    step(40, 0.02f);
    EXPECT_EQ(gas->input, 1.0f);
    EXPECT_EQ(wheel->value(), 1.0f) << "held, the key turns the wheel to full lock";
    EXPECT_NEAR(Mathf::DeltaAngle(wheel->transform()->localEulerAngles().z, -270), 0, 0.01f) << "and its picture";
    EXPECT_EQ(clicks, 1) << "a held key presses once";
    keys.releaseKey(KeyCode::UpArrow);
    keys.releaseKey(KeyCode::D);
    step(40, 0.02f);
    EXPECT_EQ(gas->input, 0.0f);
    EXPECT_EQ(wheel->angle, 0.0f) << "let go, the wheel springs back";
    EXPECT_NEAR(Mathf::DeltaAngle(wheel->transform()->localEulerAngles().z, 0), 0, 0.01f);
    lights->interactable = false;
    // The key is released for a step so that the next press is a new one. A key still held would
    // add no click anyway and the check would prove nothing.
    keys.releaseKey(KeyCode::L);
    step();
    keys.pressKey(KeyCode::L);
    step();
    EXPECT_EQ(clicks, 1) << "a switched-off button ignores its key";
}

TEST_F(Controls, SettingsChangeTheWheelsLockAndTouchScale) {
    auto* wheel = control<vehicle::SteeringWheel>("Steering Wheel", {0, 0, 200, 200});
    struct Case {
        float sensitivity, expected;
    };
    // The two sides scale differently: 0.5 takes 100 degrees off the 270 lock, while -0.2 adds 60.
    // A setting of 5 lands on the lower limit of 30 instead of going negative.
    for (Case c : {Case{0.5f, 170}, Case{0, 270}, Case{-0.2f, 330}, Case{5, 30}}) {
        wheel->ApplySettings(c.sensitivity, 1);
        EXPECT_NEAR(wheel->maximumAngle, c.expected, 1e-3f) << c.sensitivity;
    }
    // Touches are scaled by the resolution divisor, and so is the pivot they turn about.
    wheel->ApplySettings(0, 2);
    // The rectangle's centre is (100, 100), doubled by the divisor of 2. The touches below become
    // (200, 380) and (380, 200), straight above and right of that pivot, so the drag is still a
    // quarter turn.
    EXPECT_EQ(wheel->pivot(), (Vector2{200, 200}));
    events().PointerDown(1, {100, 190});
    events().PointerMove(1, {190, 100});
    EXPECT_NEAR(wheel->angle, 90.0f, 0.01f);
    events().PointerUp(1, {190, 100});
    // Moved on screen: the pivot follows once the layout is read again.
    static_cast<RectTransform*>(wheel->transform())->setAnchoredPosition({400, 0});
    wheel->ApplySettings(0, 1);
    // Left edge 400 plus half the width gives 500. ApplySettings alone must pick up the move, as
    // ReadLayout is not called here.
    EXPECT_EQ(wheel->pivot(), (Vector2{500, 100}));
}

TEST_F(Controls, TheKeyboardDrivesInTheEditorUnlessTheControlsAreMobile) {
    road();
    GameObject* t = truck();
    auto* cc = t->GetComponent<CarController>();
    InputState::current().pressKey(KeyCode::W);
    InputState::current().pressKey(KeyCode::RightArrow);
    steps(10);
    EXPECT_EQ(cc->throttleInput, 0.0f) << "mobile controls by default";
    Application::setPlatform(RuntimePlatform::Editor);
    vehicle::Settings::current().controllerType = vehicle::ControllerType::Keyboard;
    steps(10);
    // Keys ramp up instead of jumping: 0.2 s gives 0.4 of throttle and 0.5 of steering, or 2 and
    // 2.5 per second. The 50 steps after release are ample for both to return to zero.
    EXPECT_NEAR(cc->throttleInput, 0.4f, 1e-4f);
    EXPECT_NEAR(cc->steerInput, 0.5f, 1e-4f);
    InputState::current().releaseKey(KeyCode::W);
    InputState::current().releaseKey(KeyCode::RightArrow);
    steps(50);
    EXPECT_EQ(cc->throttleInput, 0.0f);
    EXPECT_EQ(cc->steerInput, 0.0f);
    // Set while both inputs are zero, so a key that got through would show as 0.4 after ten steps.
    cc->AIController = true;
    InputState::current().pressKey(KeyCode::UpArrow);
    steps(10);
    EXPECT_EQ(cc->throttleInput, 0.0f) << "an AI driver is not overruled";
}
