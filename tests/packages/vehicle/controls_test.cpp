// On-screen controls fed by the touch seam, and keyboard driving in the editor.
#include "engine/app/application.h"
#include "packages/vehicle/keyboard_input.h"
#include "packages/vehicle/press_area.h"
#include "packages/vehicle/steering_wheel.h"
#include "tests/packages/vehicle/rig_fixture.h"

using namespace vehicle_test;
using vehicle::TouchInput;

namespace {
class Controls : public RigTest {
protected:
    ~Controls() override {
        TouchInput::ReleaseAll();
        vehicle::KeyboardInput::ReleaseAll();
        Application::setPlatform(RuntimePlatform::Android);
    }
    template <class T>
    T* control(const std::string& name, Rect r, int order = 0) {
        auto* c = GameObject::Create(name)->AddComponent<T>();
        c->rect = r;
        c->order = order;
        return c;
    }
};
}  // namespace

TEST_F(Controls, AnAreaIsPressedWhileAFingerThatWentDownOnItIsDown) {
    auto* area = control<vehicle::PressArea>("OrbitArea", {0, 0, 800, 600});
    auto* gas = control<vehicle::HoldButton>("Gas", {700, 0, 100, 100}, 1);
    TouchInput::Press(1, {100, 100});
    EXPECT_TRUE(area->pressing);
    TouchInput::Press(2, {750, 50});
    EXPECT_TRUE(gas->pressing) << "the button lies on top of the area";
    TouchInput::Move(1, {760, 60});
    EXPECT_TRUE(gas->pressing) << "the second finger still holds it";
    TouchInput::Release(2);
    EXPECT_FALSE(gas->pressing);
    EXPECT_TRUE(area->pressing) << "the first finger moved over the button but stays with the area";
    TouchInput::Press(3, {900, 50});
    TouchInput::Release(1);
    EXPECT_FALSE(area->pressing);
    TouchInput::Press(4, {100, 100});
    area->gameObject()->SetActive(false);
    EXPECT_FALSE(area->pressing) << "a hidden control lets go";
}

TEST_F(Controls, AHoldButtonRisesAndFallsAtItsRates) {
    auto* gas = control<vehicle::HoldButton>("Gas", {0, 0, 100, 100});
    TouchInput::Press(1, {50, 50});
    step(6, 0.02f);
    EXPECT_NEAR(gas->input, 0.6f, 1e-4f);
    step(10, 0.02f);
    EXPECT_EQ(gas->input, 1.0f);
    TouchInput::Release(1);
    step(5, 0.02f);
    EXPECT_NEAR(gas->input, 0.5f, 1e-4f);
}

TEST_F(Controls, TheSteeringWheelTurnsByDraggingAndSpringsBack) {
    auto* wheel = control<vehicle::SteeringWheel>("Steering Wheel", {0, 0, 200, 200});
    wheel->ReadLayout();
    TouchInput::Press(1, {100, 190});  // the top of the wheel
    TouchInput::Move(1, {170, 170});
    TouchInput::Move(1, {190, 100});   // a quarter turn clockwise
    EXPECT_NEAR(wheel->angle, 90.0f, 0.01f);
    EXPECT_NEAR(wheel->value(), 90.0f / 270.0f, 1e-4f);
    for (Vector2 p : {Vector2{100, 10}, Vector2{10, 100}, Vector2{100, 190}, Vector2{190, 100}})
        TouchInput::Move(1, p);
    EXPECT_EQ(wheel->angle, 270.0f) << "stops at full lock";
    step(5, 0.02f);
    EXPECT_EQ(wheel->value(), 1.0f) << "held, it stays";
    TouchInput::Release(1);
    step(10, 0.02f);
    EXPECT_NEAR(wheel->angle, 270.0f - 400 * 0.2f, 0.5f);
    step(40, 0.02f);
    EXPECT_EQ(wheel->angle, 0.0f);
}

TEST_F(Controls, SettingsChangeTheWheelsLockAndTouchScale) {
    auto* wheel = control<vehicle::SteeringWheel>("Steering Wheel", {0, 0, 200, 200});
    struct Case {
        float sensitivity, expected;
    };
    for (Case c : {Case{0.5f, 170}, Case{0, 270}, Case{-0.2f, 330}, Case{5, 30}}) {
        wheel->ApplySettings(c.sensitivity, 1);
        EXPECT_NEAR(wheel->maximumAngle, c.expected, 1e-3f) << c.sensitivity;
    }
    // Rendering at half resolution: touches arrive at half the wheel's coordinates.
    wheel->ApplySettings(0, 2);
    wheel->ReadLayout();
    TouchInput::Press(1, {50, 95});
    TouchInput::Move(1, {95, 50});
    EXPECT_NEAR(wheel->angle, 90.0f, 0.01f);
    TouchInput::Release(1);
    // Moved on screen: the pivot follows once the layout is read again.
    wheel->rect = {400, 0, 200, 200};
    wheel->ReadLayout();
    EXPECT_EQ(wheel->pivot(), (Vector2{500, 100}));
}

TEST_F(Controls, TheKeyboardDrivesInTheEditorUnlessTheControlsAreMobile) {
    road();
    GameObject* t = truck();
    auto* cc = t->GetComponent<CarController>();
    vehicle::KeyboardInput::set(vehicle::DriveKey::Throttle, true);
    vehicle::KeyboardInput::set(vehicle::DriveKey::Right, true);
    steps(10);
    EXPECT_EQ(cc->throttleInput, 0.0f) << "mobile controls by default";
    Application::setPlatform(RuntimePlatform::Editor);
    vehicle::Settings::current().controllerType = vehicle::ControllerType::Keyboard;
    steps(10);
    EXPECT_NEAR(cc->throttleInput, 0.4f, 1e-4f);
    EXPECT_NEAR(cc->steerInput, 0.5f, 1e-4f);
    vehicle::KeyboardInput::ReleaseAll();
    steps(50);
    EXPECT_EQ(cc->throttleInput, 0.0f);
    EXPECT_EQ(cc->steerInput, 0.0f);
    cc->AIController = true;
    vehicle::KeyboardInput::set(vehicle::DriveKey::Throttle, true);
    steps(10);
    EXPECT_EQ(cc->throttleInput, 0.0f) << "an AI driver is not overruled";
}
