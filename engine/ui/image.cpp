/*
 * Registers the two picture components and visits their own fields after those of Graphic.
 */
#include "engine/ui/image.h"

#include "engine/core/registry.h"

namespace engine {

LH_REGISTER_COMPONENT(Image, t) {}
LH_REGISTER_COMPONENT(RawImage, t) {}

void Image::Fields(FieldVisitor& v) {
    Graphic::Fields(v);
    v("sprite", sprite);
    v("type", type);
    v("fillMethod", fillMethod);
    v("fillOrigin", fillOrigin);
    v("fillClockwise", fillClockwise);
    v("fillAmount", fillAmount_);
    v("preserveAspect", preserveAspect);
    // The visit may have written the field directly, past setFillAmount, so the range is restored:
    // 1.5 becomes 1.
    fillAmount_ = Mathf::Clamp01(fillAmount_);
}

void RawImage::Fields(FieldVisitor& v) {
    Graphic::Fields(v);
    v("texture", texture);
    v("uvRect", uvRect);
}

}  // namespace engine
