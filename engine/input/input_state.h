#pragma once
// The input of one runtime: keys, mouse, touches, tilt and typed text. The front-end and
// tests inject into it; behaviours read it through the Input facade.
//
// Injected presses, releases and touch changes are queued and take effect at the start of
// the next frame, at most one change per key, button or finger per frame: a press and a
// release that arrive between two frames show as a down frame and then an up frame, so a
// quick tap is never lost. Mouse position and acceleration are continuous and apply at once.
// Positions are screen pixels with the origin at the bottom-left corner, y up.
#include <set>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/input/key_code.h"
#include "engine/math/vector.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;  // movement since the last frame
    TouchPhase phase = TouchPhase::Began;
};

class InputState : public Subsystem {
public:
    // The input of the current runtime.
    static InputState& current();

    // Injection.
    void pressKey(KeyCode key);
    void releaseKey(KeyCode key);
    void pressMouseButton(int button);  // 0 left, 1 right, 2 middle
    void releaseMouseButton(int button);
    void setMousePosition(Vector2 p) { mousePosition_ = p; }
    void scrollMouse(Vector2 delta);  // wheel notches, y up
    void beginTouch(int fingerId, Vector2 p);
    void moveTouch(int fingerId, Vector2 p);
    void endTouch(int fingerId);
    void cancelTouch(int fingerId);
    void setAcceleration(Vector3 a) { acceleration_ = a; }  // in g, x to the device's right
    void typeText(const std::string& utf8);
    // The input method's text being composed (pinyin, or candidates not yet chosen); empty
    // when nothing is. It is shown in the focused field but is not part of its text until
    // committed through typeText. Applies at once: it is a state, not a press.
    void setComposition(const std::string& utf8) { composition_ = utf8; }

    // What the device has. With simulateTouchesFromMouse the left mouse button acts as
    // finger 0, for playing the touch controls on a machine without a touch screen.
    bool mousePresent = true;
    bool touchSupported = false;
    bool simulateTouchesFromMouse = false;

    // This frame's state.
    bool key(KeyCode k) const { return held_.contains(k); }
    bool keyDown(KeyCode k) const { return down_.contains(k); }
    bool keyUp(KeyCode k) const { return up_.contains(k); }
    bool anyKey() const { return !held_.empty(); }
    bool mouseButton(int b) const { return validButton(b) && buttons_[b].held; }
    bool mouseButtonDown(int b) const { return validButton(b) && buttons_[b].down; }
    bool mouseButtonUp(int b) const { return validButton(b) && buttons_[b].up; }
    Vector2 mousePosition() const { return mousePosition_; }
    Vector2 mouseDelta() const { return mouseDelta_; }
    Vector2 mouseScrollDelta() const { return scroll_; }
    const std::vector<Touch>& touches() const { return touches_; }
    Vector3 acceleration() const { return acceleration_; }
    const std::string& inputString() const { return text_; }
    const std::string& compositionString() const { return composition_; }
    // The smoothed keyboard axes, -1..1.
    float horizontal() const { return horizontal_; }
    float vertical() const { return vertical_; }
    float horizontalRaw() const;
    float verticalRaw() const;

    // Moves to the current frame: ages last frame's changes and applies the queue. Runs at
    // the start of each frame; calling it again in the same frame does nothing.
    void update();
    void beginFrame() override { update(); }

    // Logs an unknown axis name once.
    void reportUnknownAxis(const std::string& name);

private:
    enum class Kind { KeyDown, KeyUp, ButtonDown, ButtonUp, TouchBegin, TouchMove, TouchEnd, TouchCancel, Scroll, Text };
    struct Pending {
        Kind kind;
        int code = 0;  // key, button or finger
        Vector2 value;
        std::string text;
    };
    struct Button {
        bool held = false, down = false, up = false;
    };
    static bool validButton(int b) { return b >= 0 && b < 3; }
    void age();
    // Applies one event; false when it must wait for the next frame.
    bool apply(const Pending& e, std::set<std::pair<int, int>>& changed);
    Touch* findTouch(int fingerId);
    void simulateTouch();
    void smoothAxes(float dt);

    std::vector<Pending> queue_;
    std::set<KeyCode> held_, down_, up_;
    Button buttons_[3];
    Vector2 mousePosition_, lastMousePosition_, mouseDelta_, scroll_;
    std::vector<Touch> touches_;
    Vector3 acceleration_;
    std::string text_;
    std::string composition_;
    float horizontal_ = 0, vertical_ = 0;
    std::uint64_t frame_ = 0;
    bool updatedOnce_ = false;
    std::set<std::string> unknownAxes_;
};

}  // namespace engine
