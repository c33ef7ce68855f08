#include "packages/vehicle/press_area.h"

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
}

void HoldButton::Update() {
    // Controls answer at the player's pace even while the game clock runs slow.
    float dt = engine::Time::unscaledDeltaTime();
    input = engine::Mathf::MoveTowards(input, pressing ? 1.0f : 0.0f, (pressing ? sensitivity : gravity) * dt);
}

LH_REGISTER_COMPONENT(PressArea, t) {}
LH_REGISTER_COMPONENT(HoldButton, t) {}

}  // namespace vehicle
