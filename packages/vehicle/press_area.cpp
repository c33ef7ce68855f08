#include "packages/vehicle/press_area.h"

#include "engine/input/key_bindings.h"

#include "engine/core/registry.h"
#include "engine/time/time.h"
#include "engine/ui/rect_transform.h"

namespace vehicle {

void PressArea::Awake() { engine::RequireRectTransform(*this); }

void PressArea::OnDisable() {
    // A hidden control lets go of its fingers.
    fingers_ = 0;
    pressing = false;
}

void PressArea::OnPointerDown(engine::PointerEventData&) {
    ++fingers_;
    pressing = true;
}

void PressArea::OnPointerUp(engine::PointerEventData&) {
    fingers_ = fingers_ > 0 ? fingers_ - 1 : 0;
    pressing = fingers_ > 0;
}

void HoldButton::Fields(engine::FieldVisitor& v) {
    PressArea::Fields(v);
    v("sensitivity", sensitivity);
    v("gravity", gravity);
    v("keyAction", keyAction);
}

void HoldButton::Update() {
    // Controls answer at the player's pace even while the game clock runs slow.
    float dt = engine::Time::unscaledDeltaTime();
    // Its key holds it like a finger; letting the key go leaves any finger's hold alone.
    bool key = !keyAction.empty() && engine::KeyBindingHeld(keyAction);
    if (key != keyHeld_) {
        keyHeld_ = key;
        pressing = key || fingers_ > 0;
    }
    input = engine::Mathf::MoveTowards(input, pressing ? 1.0f : 0.0f, (pressing ? sensitivity : gravity) * dt);
}

LH_REGISTER_COMPONENT(PressArea, t) {}
LH_REGISTER_COMPONENT(HoldButton, t) {}

}  // namespace vehicle
