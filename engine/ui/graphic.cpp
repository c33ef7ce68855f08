/*
 * Saves the colour and the pointer flag but not the tint, and makes sure on waking that the object
 * has a RectTransform.
 */
#include "engine/ui/graphic.h"

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }
Canvas* Graphic::canvas() const { return GetComponentInParent<Canvas>(); }

void Graphic::Fields(FieldVisitor& v) {
    Component::Fields(v);
    v("color", color);
    v("raycastTarget", raycastTarget);
}

void Graphic::Awake() { RequireRectTransform(*this); }

}  // namespace engine
