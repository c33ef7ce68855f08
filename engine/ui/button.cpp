/*
 * Turns a left click into onClick by way of Press, which is also registered by name, so both
 * routes pass the same checks.
 */
#include "engine/ui/button.h"

#include "engine/core/registry.h"

namespace engine {

LH_REGISTER_COMPONENT(Button, t) { t.method("Press", &Button::Press); }

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& e) {
    if (e.button == PointerButton::Left) Press();
}

void Button::Fields(FieldVisitor& v) {
    Selectable::Fields(v);
    v("onClick", onClick);
}

}  // namespace engine
