#pragma once
// Feeds the window's input into the engine's InputState: the mouse as finger 0 (the game
// is played by touch), touch-screen fingers, keys, the wheel and typed text (SDL text
// input, so Chinese input methods work), and a gamepad through SDL's game controller API.
// The gamepad presses the keys of the key-binding table; its left stick also tilts, as
// Q and E do, standing in for the phone's acceleration sensor.
#include <SDL_events.h>
#include <SDL_gamecontroller.h>

#include <map>
#include <set>
#include <string_view>

#include "engine/core/object.h"
#include "engine/input/key_code.h"
#include "engine/math/vector.h"
#include "frontend/game_view/screen_ui.h"
#include "frontend/platform/input_events.h"

namespace engine {
class InputField;
}

namespace frontend {

class InputBridge {
public:
    InputBridge();
    ~InputBridge();
    InputBridge(const InputBridge&) = delete;
    InputBridge& operator=(const InputBridge&) = delete;

    // One translated event; focus changes are for the caller (they pause the game).
    void apply(const InputEvent& event, const ScreenMapping& mapping);
    // Gamepad connections, sticks, triggers and buttons.
    void applyGamepad(const SDL_Event& event);
    // Once a frame before the engine steps: the tilt of the keys or the stick.
    void update(float seconds);

    // The tilt as the sensor would report it, in g: x to the right, z out of the screen.
    engine::Vector3 acceleration() const;

private:
    // Tells the input method where the focused text field is (window pixels, taken as points).
    void followFocusedField();
    void holdAction(std::string_view action, int source, bool held);
    void releaseGamepadKeys();

    std::map<SDL_JoystickID, SDL_GameController*> pads_;
    std::map<engine::KeyCode, std::set<int>> holders_;  // key, what holds it (keyboard 0, pad inputs >0)
    float keyTilt_ = 0;  // -1..1 ramped while Q or E is held
    float stickX_ = 0;
    ScreenMapping mapping_{1, 1, 720};          // the window's, as of the last event
    engine::Handle<engine::InputField> imeField_;  // the field the input method was placed at
};

}  // namespace frontend
