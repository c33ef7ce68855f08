/*
 * Works out how many screen pixels one canvas unit takes and places the root rectangle by it. The
 * size and the placement both derive from scaleFactor, so they agree for a given screen.
 */
#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/core/registry.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/render/screen.h"

namespace engine {

LH_REGISTER_COMPONENT(Canvas, t) {}

float Canvas::scaleFactor() const {
    // A constant factor of zero or less falls back to 1, because size() divides by the result.
    if (!scaleWithScreenSize) return constantScaleFactor > 0 ? constantScaleFactor : 1.0f;
    Vector2 screen = Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
    // Blending in log space keeps the result symmetric: twice as wide and half as high is 1.
    float w = std::log2(screen.x / referenceResolution.x);
    float h = std::log2(screen.y / referenceResolution.y);
    // On a 2560 x 720 screen with a 1280 x 720 reference, w is 1 and h is 0; a match of 0.5 gives
    // 2^0.5, about 1.41.
    return std::exp2(Mathf::Lerp(w, h, matchWidthOrHeight));
}

Vector2 Canvas::size() const { return Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())) / scaleFactor(); }

bool Canvas::isRootCanvas() const {
    // The search starts at the parent, so this canvas does not count itself.
    Transform* p = transform() ? transform()->parent() : nullptr;
    return !p || !p->gameObject()->GetComponentInParent<Canvas>();
}

void Canvas::placeOnScreen(RectTransform& rt) const {
    Vector2 screen = Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    Vector2 pivot = rt.pivot();
    // The position is that of the pivot: a centred pivot on a 1280 x 720 screen gives (640, 360).
    Vector3 position{pivot.x * screen.x, pivot.y * screen.y, 0};
    float s = scaleFactor();
    if (rt.localPosition() != position) rt.setLocalPosition(position);
    if (rt.localScale() != Vector3{s, s, 1}) rt.setLocalScale({s, s, 1});
}

void Canvas::Fields(FieldVisitor& v) {
    Component::Fields(v);
    v("renderMode", renderMode);
    v("sortingOrder", sortingOrder);
    v("scaleWithScreenSize", scaleWithScreenSize);
    v("referenceResolution", referenceResolution);
    v("matchWidthOrHeight", matchWidthOrHeight);
    v("constantScaleFactor", constantScaleFactor);
}

void Canvas::Awake() {
    RequireRectTransform(*this);
    // A scene with a UI takes pointer input.
    EventSystem::current();
}

}  // namespace engine
