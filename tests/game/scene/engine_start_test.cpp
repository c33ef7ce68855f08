// The engine-start sequence on a phone: the parked truck under a start button, then the
// cab shake, the dashboard coming back and the flight into the chase camera.
#include <gtest/gtest.h>

#include "engine/app/application.h"
#include "engine/app/scene_manager.h"
#include "engine/content/content_scenes.h"
#include "engine/core/scene.h"
#include "engine/input/input_state.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/persistence/prefs.h"
#include "game/scene/init.h"
#include "packages/vehicle/camera_rig.h"
#include "packages/vehicle/car_controller.h"
#include "tests/support/content_scene.h"
#include "tests/support/fixture.h"

namespace {

using namespace engine;
using game::Init;

// Fixture that loads "Main" for a chosen platform, because the platform decides how the drive
// begins: on Android the truck waits for a start button, in the editor the engine runs from the
// first frame.
class EngineStart : public testing_support::EngineTest {
protected:
    void start(RuntimePlatform platform) {
        // Has to come before the load, since the start-up code picks its sequence while the scene
        // starts.
        Application::setPlatform(platform);
        ASSERT_EQ(testing_support::LoadContentScene("Main"), "");
        step();
    }
    static Init* init() { return Scene::FindWithTag("MainCamera")->GetComponent<Init>(); }
    static vehicle::CarController* controller() { return Scene::FindObjectOfType<vehicle::CarController>(); }
    static GameObject* ui(const std::string& path) { return Scene::Find("UI/" + path); }
};

// Follows the sequence in three stages: parked under the button, the moment of the press, and the
// end of the flight. The camera rig stays disabled until the last stage, so the intro can move the
// camera itself.
TEST_F(EngineStart, APhoneOpensOnTheParkedTruckAndTheStartButtonRunsTheIntroIntoTheChaseCamera) {
    start(RuntimePlatform::Android);
    ASSERT_NE(ui("StartEngine"), nullptr) << "the start button is shown";
    EXPECT_FALSE(controller()->engineRunning);
    EXPECT_FALSE(init()->vcc->enabled());
    // Kept for the whole test: the same widget is looked at again after the intro, when it must
    // have left its hidden offset of -450.
    auto* controls = static_cast<RectTransform*>(ui("Controls")->transform());
    EXPECT_EQ(controls->anchoredPosition(), (Vector2{0, -450}));
    EXPECT_EQ(ui("DashBoard/Fuel")->transform()->localScale(), (Vector3{0, 0, 0}));
    step(60);
    // A second of waiting already widens the view past 20; the flight later ends at exactly 60.
    EXPECT_GT(Scene::FindWithTag("MainCamera")->GetComponent<Camera>()->fieldOfView, 20.0f) << "the view widens";
    for (const char* hidden :
         {"DashBoard/Change Camera Button", "DashBoard/Headlights Button", "DashBoard/Fuel", "OtherButtons", "Pause"})
        EXPECT_EQ(ui(hidden)->transform()->localScale(), (Vector3{0, 0, 0})) << hidden << " stays hidden until the start";

    // No frame is stepped before the next two checks, so the engine start and the removal of the
    // button have to happen within the press itself.
    ui("StartEngine")->GetComponent<Button>()->Press();
    EXPECT_TRUE(controller()->engineRunning);
    EXPECT_EQ(Scene::Find("UI/StartEngine"), nullptr);
    step(70);  // the cab shakes for a second
    EXPECT_TRUE(init()->isEngineStarted);
    // 480 frames, eight seconds at 60 frames a second, so the flight has time to finish before its
    // end state is checked.
    step(60 * 8);
    EXPECT_TRUE(init()->isCamActivated);
    EXPECT_TRUE(init()->vcc->enabled());
    EXPECT_FLOAT_EQ(Scene::FindWithTag("MainCamera")->GetComponent<Camera>()->fieldOfView, 60);
    // Widgets without an animation of their own are put back where they were.
    EXPECT_NE(controls->anchoredPosition(), (Vector2{0, -450}));
    EXPECT_EQ(ui("DashBoard/Fuel")->transform()->localScale(), (Vector3{1, 1, 1}));
    EXPECT_EQ(errors(), 0);
}

// Drives the phone cockpit from the keyboard. The order matters: the engine is started first, the
// intro runs out, and only then does the throttle have a truck under the chase camera to move.
TEST_F(EngineStart, TheDesktopKeysPlayThePhoneCockpit) {
    start(RuntimePlatform::Android);
    auto& keys = InputState::current();
    // Held over two frames before it is released, so that a frame can see the key down.
    keys.pressKey(KeyCode::Return);  // the start button's key
    step(2);
    keys.releaseKey(KeyCode::Return);
    EXPECT_TRUE(controller()->engineRunning);
    step(60 * 6);  // the intro flies into the chase camera
    ASSERT_TRUE(init()->isCamActivated);
    keys.pressKey(KeyCode::W);
    step(60 * 10);
    EXPECT_GT(controller()->speed, 30.0f) << "the throttle key holds the gas pedal";
    // Released before the brake is pressed, so the fall from over 30 to under 5 is not measured
    // against a held throttle.
    keys.releaseKey(KeyCode::W);
    keys.pressKey(KeyCode::S);
    step(60 * 8);
    EXPECT_LT(controller()->speed, 5.0f) << "the brake key stops the truck";
    EXPECT_EQ(errors(), 0);
}

// Relies on the default of Prefs::FirstRun, which it does not set. The banner is only deactivated
// by the tap, so the same object can be switched on again to test the timed way out: 13 seconds,
// 780 frames, is long enough for it.
TEST_F(EngineStart, TheFirstRunGreetingGoesAwayOnATapOrAfterAWhile) {
    start(RuntimePlatform::Editor);
    GameObject* banner = ui("Tutorial(Clone)");
    ASSERT_NE(banner, nullptr);
    banner->GetComponent<Button>()->Press();
    EXPECT_FALSE(banner->activeSelf());
    banner->SetActive(true);
    step(60 * 13);
    EXPECT_FALSE(banner->activeSelf()) << "it puts itself away after its seconds";
}

// Only the single frame from start() has run, so there is no intro to wait for: engine and camera
// rig are on and no start button is found.
TEST_F(EngineStart, TheKeyboardPlatformsStartTheEngineAtOnce) {
    start(RuntimePlatform::Editor);
    EXPECT_TRUE(controller()->engineRunning);
    EXPECT_TRUE(init()->vcc->enabled());
    EXPECT_EQ(Scene::Find("UI/StartEngine"), nullptr);
}

}  // namespace
