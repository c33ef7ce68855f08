#pragma once
// The input as behaviours read it: static calls over the current runtime's InputState.
#include <string>
#include <vector>

#include "engine/input/input_state.h"

namespace engine {

class Input {
public:
    static int touchCount() { return static_cast<int>(state().touches().size()); }
    // An index out of range logs an error and gives an empty touch.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches() { return state().touches(); }
    static bool touchSupported() { return state().touchSupported; }
    static bool mousePresent() { return state().mousePresent; }

    static Vector3 mousePosition() { return state().mousePosition(); }
    static Vector2 mouseScrollDelta() { return state().mouseScrollDelta(); }
    static bool GetMouseButton(int button) { return state().mouseButton(button); }
    static bool GetMouseButtonDown(int button) { return state().mouseButtonDown(button); }
    static bool GetMouseButtonUp(int button) { return state().mouseButtonUp(button); }

    // "Mouse X", "Mouse Y" (mouse movement this frame, 0.1 per pixel), "Mouse ScrollWheel"
    // (0.1 per notch), "Horizontal" and "Vertical" (A/D and W/S or the arrows, smoothed).
    // An unknown name logs an error once and reads 0.
    static float GetAxis(const std::string& name);
    // The same without smoothing: -1, 0 or 1 for the keyboard axes.
    static float GetAxisRaw(const std::string& name);

    static Vector3 acceleration() { return state().acceleration(); }

    static bool GetKey(KeyCode key) { return state().key(key); }
    static bool GetKeyDown(KeyCode key) { return state().keyDown(key); }
    static bool GetKeyUp(KeyCode key) { return state().keyUp(key); }
    static bool anyKey() { return state().anyKey(); }
    // Text typed this frame (UTF-8).
    static const std::string& inputString() { return state().inputString(); }
    static const std::string& compositionString() { return state().compositionString(); }

private:
    static InputState& state() { return InputState::current(); }
};

}  // namespace engine
