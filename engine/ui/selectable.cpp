/*
 * Remembers whether the left button holds the widget and derives its tint from that. A press must
 * pass accepts, which derived widgets use for their own input too, while a release need not.
 * tintFor only computes the colour; applying it is left to the caller.
 */
#include "engine/ui/selectable.h"

#include "engine/core/registry.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {

LH_REGISTER_COMPONENT(Selectable, t) {}

void ColorBlock::Fields(FieldVisitor& v) {
    v("normalColor", normalColor);
    v("pressedColor", pressedColor);
    v("disabledColor", disabledColor);
    v("colorMultiplier", colorMultiplier);
}

bool Selectable::IsInteractable() const {
    return interactable && gameObject() && CanvasGroupStateAt(gameObject()).interactable;
}

Color Selectable::tintFor(bool groupsInteractable) const {
    // Disabled wins over pressed, so a widget switched off while held shows as disabled at once.
    Color c = !(interactable && groupsInteractable) ? colors.disabledColor : pressed_ ? colors.pressedColor : colors.normalColor;
    return c * colors.colorMultiplier;
}

bool Selectable::accepts(const PointerEventData& e) const {
    return e.button == PointerButton::Left && isActiveAndEnabled() && IsInteractable();
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (accepts(e)) pressed_ = true;
}

void Selectable::OnPointerUp(PointerEventData& e) {
    // Not gated by accepts: a widget made non-interactable while held must still see the release,
    // or it would stay pressed.
    if (e.button == PointerButton::Left) pressed_ = false;
}

void Selectable::Fields(FieldVisitor& v) {
    Component::Fields(v);
    v("interactable", interactable);
    v("targetGraphic", targetGraphic);
    v("colors", colors);
}

void Selectable::Awake() {
    RequireRectTransform(*this);
    // A graphic named by the content is kept.
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnDisable() { pressed_ = false; }

}  // namespace engine
