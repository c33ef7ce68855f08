#pragma once
// Pointer routing for the UI of one runtime. Each frame it takes the touches and the mouse
// from the input (unless readInput is off) and turns them into pointer events: the
// topmost graphic under the pointer that catches it (see draw_list.h) decides which object
// is hit, and handlers are looked for from there upwards (pointer_events.h). Buttons and
// toggles get press, release and click; sliders and scroll views get drags.
//
// The Pointer* calls do the same at once, for tests and tools; ClickAt is a press and a
// release in one.
#include <map>

#include "engine/core/runtime.h"
#include "engine/ui/pointer_events.h"

namespace engine {

class InputField;

class EventSystem : public Subsystem {
public:
    static EventSystem& current();

    bool readInput = true;
    float dragThreshold = 10;  // screen pixels

    // The object of the topmost graphic that catches the pointer at a screen point, or null.
    GameObject* HitTest(Vector2 screenPoint);

    void PointerDown(int pointerId, Vector2 screenPoint);
    void PointerMove(int pointerId, Vector2 screenPoint);
    void PointerUp(int pointerId, Vector2 screenPoint);
    // Ends a press with no click (a touch the system took away).
    void PointerCancel(int pointerId);
    void Scroll(Vector2 screenPoint, Vector2 delta);
    // Left button down and up at a point; returns the object hit.
    GameObject* ClickAt(Vector2 screenPoint);
    bool isPointerDown(int pointerId) const { return pointers_.contains(pointerId); }

    InputField* focusedInputField() const;
    void setFocusedInputField(InputField* field);

    void beginFrame() override;

private:
    void release(int pointerId, Vector2 screenPoint, bool click);
    void readTouches();
    void readMouse();

    std::map<int, PointerEventData> pointers_;
    Handle<InputField> focused_;
};

}  // namespace engine
