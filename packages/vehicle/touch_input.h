#pragma once
// Fingers on the screen for the on-screen controls. Whoever reads the touch screen (the
// front-end, or a test) reports presses, moves and releases in pixels from the bottom-left
// corner; each press goes to the topmost control under it, which then follows that finger
// until it lifts.
#include "engine/core/component.h"

namespace vehicle {

struct Pointer {
    int id = 0;
    engine::Vector2 position;  // scaled by the control's touch scale
    engine::Vector2 delta;     // movement since the last report, scaled the same way
};

// A control on the screen: a rectangle that receives the fingers pressed on it.
class TouchControl : public engine::Component {
public:
    engine::Rect rect;  // pixels, from the bottom-left corner
    int order = 0;      // the higher one is on top

    // Screen positions are multiplied by this before they meet the rectangle.
    float touchScale() const { return touchScale_; }

    void Fields(engine::FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    virtual void PointerDown(const Pointer&) {}
    virtual void PointerDrag(const Pointer&) {}
    virtual void PointerUp(const Pointer&) {}

protected:
    float touchScale_ = 1;
};

class TouchInput {
public:
    static void Press(int id, engine::Vector2 position);
    static void Move(int id, engine::Vector2 position);
    static void Release(int id);
    static void ReleaseAll();
};

}  // namespace vehicle
