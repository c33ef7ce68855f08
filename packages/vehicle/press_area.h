#pragma once
// Touch areas that report being held, on UI elements: the orbit camera's drag area and the
// driving buttons. The UI's event system hands them the fingers pressed on their graphic;
// a script or test may also set pressing itself.
#include <string>

#include "engine/core/component.h"
#include "engine/ui/pointer_events.h"

namespace vehicle {

// Pressed while at least one finger that went down on it is still down, wherever it is now.
class PressArea : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    bool pressing = false;

    void Awake() override;
    void OnDisable() override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

protected:
    int fingers_ = 0;
};

// A held button whose value rises to 1 while pressed and falls back to 0 when let go.
class HoldButton : public PressArea {
public:
    float sensitivity = 5;  // rise per second
    float gravity = 5;      // fall per second
    float input = 0;        // 0..1
    std::string keyAction;  // the keyboard action that holds it too ("Throttle"), if any

    void Fields(engine::FieldVisitor& v) override;
    void Update() override;

private:
    bool keyHeld_ = false;
};

}  // namespace vehicle
