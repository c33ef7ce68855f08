// Window input reaching the engine: the mouse as the first finger with y flipped into
// screen pixels, keys, a gamepad pressing the same keys, and the keyboard's tilt.
#include <gtest/gtest.h>

#include <set>

#include "engine/app/application.h"
#include "engine/app/scene_manager.h"
#include "engine/content/content_scenes.h"
#include "engine/input/input_state.h"
#include "engine/input/key_bindings.h"
#include "engine/settings/settings.h"
#include "frontend/game_view/input_bridge.h"
#include "frontend/game_view/key_names.h"
#include "tests/support/content_scene.h"
#include "tests/support/fixture.h"

namespace {

using engine::InputState;
using engine::KeyCode;
using namespace frontend;

class InputBridgeTest : public testing_support::EngineTest {
protected:
    void frame() {
        bridge.update(1.0f / 60);
        step();
    }
    SDL_Event axis(SDL_GameControllerAxis which, Sint16 value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = Uint8(which);
        e.caxis.value = value;
        return e;
    }

    InputBridge bridge;
    // The window has twice the engine's pixels: the game renders at half resolution.
    ScreenMapping half{2, 2, 1440};
};

TEST_F(InputBridgeTest, MouseIsTheFirstFingerInScreenPixels) {
    bridge.apply(PointerEvent{PointerPhase::Began, 0, 200, 1400}, half);
    frame();
    const InputState& input = InputState::current();
    EXPECT_TRUE(input.mouseButton(0));
    EXPECT_FLOAT_EQ(input.mousePosition().x, 100);
    EXPECT_FLOAT_EQ(input.mousePosition().y, 20);  // 40 window pixels above the bottom
    ASSERT_EQ(input.touches().size(), 1u);
    EXPECT_EQ(input.touches()[0].fingerId, 0);

    bridge.apply(PointerEvent{PointerPhase::Ended, 0, 200, 1400}, half);
    frame();
    EXPECT_FALSE(input.mouseButton(0));
}

TEST_F(InputBridgeTest, AMouseClickOnTheMenuButtonStartsTheDrivingScene) {
    // A returning player: no name entry or quality notice over the menu.
    engine::Settings::SetInt("width", 1280);
    engine::Settings::SetInt("height", 720);
    engine::Settings::SetInt("IsQualitySet", 1);
    engine::Settings::SetInt("IsQualitySet1", 1);
    ASSERT_EQ(testing_support::LoadContentScene("Welcome"), "");
    frame();
    // "开始驾驶" is centred 62 units above the bottom of the 1280 x 720 screen; the window is the same size.
    ScreenMapping same{1, 1, 720};
    bridge.apply(PointerEvent{PointerPhase::Hover, 0, 640, 720 - 62}, same);
    bridge.apply(PointerEvent{PointerPhase::Began, 0, 640, 720 - 62}, same);
    frame();
    ASSERT_EQ(rt.activeScene()->name(), "Welcome");
    bridge.apply(PointerEvent{PointerPhase::Ended, 0, 640, 720 - 62}, same);
    for (int i = 0; i < 10 && rt.activeScene()->name() == "Welcome"; ++i) frame();
    EXPECT_EQ(rt.activeScene()->name(), "Main");
}

TEST_F(InputBridgeTest, KeyboardAndGamepadShareTheBindingKeys) {
    const InputState& input = InputState::current();
    bridge.apply(KeyEvent{"w", true, false}, half);
    bridge.applyGamepad(axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 30000));
    frame();
    EXPECT_TRUE(input.key(KeyCode::W));

    // Letting go of one of the two keeps the throttle down.
    bridge.apply(KeyEvent{"w", false, false}, half);
    frame();
    EXPECT_TRUE(input.key(KeyCode::W));
    bridge.applyGamepad(axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0));
    frame();
    EXPECT_FALSE(input.key(KeyCode::W));

    // The stick steers with the arrow keys' partners and tilts like the phone would.
    bridge.applyGamepad(axis(SDL_CONTROLLER_AXIS_LEFTX, -32000));
    frame();
    EXPECT_TRUE(input.key(KeyCode::A));
    EXPECT_LT(input.acceleration().x, -0.3f);
    bridge.applyGamepad(axis(SDL_CONTROLLER_AXIS_LEFTX, 1000));  // inside the dead zone
    frame();
    EXPECT_FALSE(input.key(KeyCode::A));
    EXPECT_FLOAT_EQ(input.acceleration().x, 0);
}

// The window's keys do not depend on the platform the game plays as: a platform that cannot
// drive with them has to look further than the window.
TEST_F(InputBridgeTest, EveryKeyOfTheTableReachesTheEngineOnEveryPlatform) {
    // SDL's names for the table's keys, as the window reports them.
    const char* names[] = {"return", "w", "up", "s", "down", "a", "left", "d", "right", "space", "r", "h", "z",
                           "x", "k", "l", "c", "v", ".", "pageup", ",", "pagedown", "q", "e", "escape", "f1"};
    std::set<KeyCode> typed;
    for (const char* name : names) typed.insert(keyCodeFromName(name));
    for (const engine::KeyBinding& b : engine::kKeyBindings) {
        EXPECT_TRUE(typed.contains(b.key)) << b.action;
        if (b.alternative != KeyCode::None) {
            EXPECT_TRUE(typed.contains(b.alternative)) << b.action;
        }
    }

    const InputState& input = InputState::current();
    using engine::RuntimePlatform;
    for (RuntimePlatform platform : {RuntimePlatform::Android, RuntimePlatform::IPhonePlayer, RuntimePlatform::Editor,
                                     RuntimePlatform::Desktop}) {
        engine::Application::setPlatform(platform);
        for (const char* name : names) {
            bridge.apply(KeyEvent{name, true, false}, half);
            frame();
            EXPECT_TRUE(input.key(keyCodeFromName(name))) << name << " on platform " << int(platform);
            bridge.apply(KeyEvent{name, false, false}, half);
            frame();
            EXPECT_FALSE(input.key(keyCodeFromName(name))) << name;
        }
    }
}

TEST_F(InputBridgeTest, TiltKeysRampTheAccelerationAndTextIsTyped) {
    const InputState& input = InputState::current();
    bridge.apply(KeyEvent{"e", true, false}, half);
    bridge.apply(TextEvent{"你好"}, half);
    frame();
    EXPECT_EQ(input.inputString(), "你好");
    for (int i = 0; i < 60; ++i) frame();
    EXPECT_GT(input.acceleration().x, 0.5f);
    EXPECT_LT(input.acceleration().z, 0);  // gravity still mostly into the screen
    bridge.apply(KeyEvent{"e", false, false}, half);
    for (int i = 0; i < 60; ++i) frame();
    EXPECT_FLOAT_EQ(input.acceleration().x, 0);
}

}  // namespace
