#pragma once
// SDL's events as the game's input sees them: the left mouse button acts as the first
// finger (the game is played by touch, also on the desktop), touch-screen fingers follow
// with their own ids, and keys are named in lower case ("space", "left shift", "a").
// Positions are window pixels from the top-left corner.
#include <SDL_events.h>

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace frontend {

enum class PointerPhase { Began, Moved, Ended, Cancelled, Hover };

struct PointerEvent {
    PointerPhase phase;
    int id;  // 0 the mouse, 1 and up touch-screen fingers; Hover is the mouse without a button
    float x, y;
};

struct KeyEvent {
    std::string key;
    bool down;
    bool repeat;
};

struct WheelEvent {
    float dx, dy;  // notches; positive y away from the player
};

struct TextEvent {
    std::string utf8;  // typed text, for input fields
};

// The input method's text being composed; empty when the composition ended (committed text
// follows as a TextEvent, a cancelled one leaves nothing).
struct CompositionEvent {
    std::string utf8;
};

struct FocusEvent {
    bool focused;  // losing focus or being minimised pauses the game
};

using InputEvent = std::variant<PointerEvent, KeyEvent, WheelEvent, TextEvent, CompositionEvent, FocusEvent>;

class InputTranslator {
public:
    // Appends what the event means for input (often nothing, sometimes several events).
    // pixelScale turns SDL's point coordinates into pixels on high-DPI screens.
    void translate(const SDL_Event& e, int pixelWidth, int pixelHeight, float pixelScale,
                   std::vector<InputEvent>& out);

private:
    int newFingerId() const;

    bool mouseDown_ = false;
    float mouseX_ = 0, mouseY_ = 0;
    std::map<SDL_FingerID, int> fingers_;
};

// "a", "space", "left shift", "f3", "return"...
std::string keyName(SDL_Keycode key);

}  // namespace frontend
