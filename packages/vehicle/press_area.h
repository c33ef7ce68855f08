#pragma once
// Touch areas that report being held: the orbit camera's drag area and the driving buttons.
#include "packages/vehicle/touch_input.h"

namespace vehicle {

// Pressed while at least one finger that went down on it is still down.
class PressArea : public TouchControl {
public:
    bool pressing = false;

    void PointerDown(const Pointer&) override;
    void PointerUp(const Pointer&) override;

private:
    int fingers_ = 0;
};

// A held button whose value rises to 1 while pressed and falls back to 0 when let go.
class HoldButton : public PressArea {
public:
    float sensitivity = 5;  // rise per second
    float gravity = 5;      // fall per second
    float input = 0;        // 0..1

    void Fields(engine::FieldVisitor& v) override;
    void Update() override;
};

}  // namespace vehicle
