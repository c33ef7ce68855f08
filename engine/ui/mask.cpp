/*
 * Gives both mask components the RectTransform that their clipping needs, and saves the one flag
 * of Mask.
 */
#include "engine/ui/mask.h"

#include "engine/core/registry.h"
#include "engine/ui/rect_transform.h"

namespace engine {

LH_REGISTER_COMPONENT(Mask, t) {}
LH_REGISTER_COMPONENT(RectMask2D, t) {}

void Mask::Fields(FieldVisitor& v) {
    Component::Fields(v);
    v("showMaskGraphic", showMaskGraphic);
}

void Mask::Awake() { RequireRectTransform(*this); }
void RectMask2D::Awake() { RequireRectTransform(*this); }

}  // namespace engine
