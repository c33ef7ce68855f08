/*
 * Feeds raw events into the current InputState and checks what the static Input queries then
 * answer. An event becomes visible at the next step, so the tests go in rounds of event, step and
 * check. Edges such as a key going down last one frame, while held state stays until the release.
 * Axes are derived from keys and mouse movement, and the mouse can also stand in for a finger.
 */
#include "engine/input/input.h"

#include "tests/support/fixture.h"

using namespace engine;

namespace {

class InputTest : public testing_support::EngineTest {
protected:
    // Base classes are built before members, so the engine fixture is already set up when the
    // current state is looked up.
    InputState& in = InputState::current();
};

TEST_F(InputTest, TouchGoesThroughItsPhasesOneFrameEach) {
    in.beginTouch(3, {100, 200});
    step();
    ASSERT_EQ(Input::touchCount(), 1);
    // GetTouch takes a position in the list of touches, not a finger id: finger 3 is at index 0.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);

    step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

    in.moveTouch(3, {110, 195});
    in.moveTouch(3, {130, 190});
    step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // From (100, 200) to (130, 190) is (30, -10); the stop at (110, 195) between them must not
    // swallow part of the movement.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{30, -10}));  // both moves of the frame
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{130, 190}));

    step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2{});

    in.endTouch(3);
    step();
    // A lifted finger stays in the list for one more frame so that its end can be seen, and then
    // it is gone.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    step();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, QuickTapBetweenFramesIsSeenAsBeganThenEnded) {
    in.beginTouch(0, {5, 5});
    // The touch ends before any frame has seen it, so the end is held back a frame. Otherwise
    // Began would be lost and the tap missed.
    in.endTouch(0);
    in.beginTouch(1, {50, 50});
    step();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
    step();
    ASSERT_EQ(Input::touchCount(), 1);
    // With finger 0 gone, finger 1 moves up to index 0 and keeps its id.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
}

TEST_F(InputTest, KeyDownAndUpLastExactlyOneFrame) {
    in.pressKey(KeyCode::Space);
    step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    in.releaseKey(KeyCode::Space);
    step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    // In the frame that reports the release the key already reads as not held.
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    step();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));

    // Pressed and released between two frames: a down frame, then an up frame.
    in.pressKey(KeyCode::Escape);
    in.releaseKey(KeyCode::Escape);
    step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
    step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
}

TEST_F(InputTest, MouseButtonsAndMouseAxes) {
    // Sets a known starting point and lets one frame pass, so the next position gives a movement
    // of exactly (20, -10).
    in.setMousePosition({100, 100});
    step();
    in.setMousePosition({120, 90});
    in.pressMouseButton(0);
    in.scrollMouse({0, 2});
    step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButton(1));
    // Movement is scaled by 0.1: 20 gives 2, -10 gives -1, and a scroll of 2 gives 0.2.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 2.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.2f);
    EXPECT_EQ(Input::mousePosition(), (Vector3{120, 90, 0}));
    step();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    // The mouse axes show the movement of one frame and fall to 0 when nothing moves.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.0f);
    in.releaseMouseButton(0);
    step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputTest, KeyboardAxesRampAndSnapBackThroughZero) {
    in.pressKey(KeyCode::D);
    // 10 frames of 0.05 s at 3 per second would reach 1.5; the axis stops at 1.
    step(10, 0.05f);  // 3 per second for 0.5 s
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 1.0f, 1e-5f);
    in.releaseKey(KeyCode::D);
    in.pressKey(KeyCode::LeftArrow);
    step(1, 0.05f);
    // One frame moves the axis by 3 * 0.05 = 0.15. Without the snap to zero it would still read
    // 0.85 to the right.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.15f, 1e-5f);  // reversing starts from 0
    in.releaseKey(KeyCode::LeftArrow);
    step(1, 0.05f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.0f);  // falls back at 3 per second
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.0f);
}

TEST_F(InputTest, UnknownAxisAndMissingTouchAreLoggedAndReadEmpty) {
    step();
    EXPECT_EQ(Input::GetAxis("Throttle"), 0.0f);
    EXPECT_EQ(Input::GetAxis("Throttle"), 0.0f);
    EXPECT_EQ(errors(), 1);  // once per name
    // A missing touch reads as an empty one with finger id 0, and asking for it logs the second
    // error.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(errors(), 2);
}

TEST_F(InputTest, MouseCanPlayFingerZero) {
    in.simulateTouchesFromMouse = true;
    in.setMousePosition({10, 10});
    in.pressMouseButton(0);
    step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    in.setMousePosition({40, 10});
    step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // Mouse movement with the button held becomes finger movement: 40 - 10 = 30.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{30, 0}));
    in.releaseMouseButton(0);
    step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    step();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, TypedTextAndTiltAreReadable) {
    // A character of several UTF-8 bytes, which has to come through whole.
    in.typeText("车");
    in.setAcceleration({0.25f, -0.9f, -0.1f});
    step();
    EXPECT_EQ(Input::inputString(), "车");
    EXPECT_EQ(Input::acceleration(), (Vector3{0.25f, -0.9f, -0.1f}));
    step();
    // Typed text lasts one frame, whereas the acceleration keeps its last reading until a new one
    // is set.
    EXPECT_EQ(Input::inputString(), "");
    EXPECT_EQ(Input::acceleration().x, 0.25f);
}

}  // namespace
