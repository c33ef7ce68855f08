/*
 * Keeps a value inside a range, shows it through the fill and handle, and lets the pointer set it.
 * A pointer position becomes a 0..1 share of the track, then a value, which set clamps, stores,
 * draws and announces in that order. The four directions are reduced to an axis and a flip, used
 * alike for drawing and for reading the pointer, so the handle lands where the pointer is.
 */
#include "engine/ui/slider.h"

#include "engine/core/registry.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace engine {

LH_REGISTER_COMPONENT(Slider, t) {}

namespace {
float& component(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

bool Slider::reversed() const {
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

int Slider::axis() const {
    return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
}

float Slider::clamped(float v) const {
    v = Mathf::Clamp(v, min_, max_);
    return wholeNumbers_ ? Mathf::Round(v) : v;
}

void Slider::set(float v, bool notify) {
    float next = clamped(v);
    // Compared after clamping, so pushing further past an end the value already rests on raises no
    // event.
    if (next == value_) return;
    value_ = next;
    updateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
    // An empty range has no share to compute and shows as 0.
    if (Mathf::Approximately(min_, max_)) return 0.0f;
    return Mathf::InverseLerp(min_, max_, value_);
}

void Slider::setNormalizedValue(float t) { setValue(Mathf::Lerp(min_, max_, t)); }

void Slider::setMinValue(float v) {
    min_ = v;
    setValue(value_);
    // Needed even when the value stays put, as set then returns before drawing: 5 is half of 0..10
    // but a quarter of 0..20.
    updateVisuals();
}

void Slider::setMaxValue(float v) {
    max_ = v;
    setValue(value_);
    updateVisuals();
}

void Slider::setWholeNumbers(bool on) {
    wholeNumbers_ = on;
    setValue(value_);
    updateVisuals();
}

void Slider::updateVisuals() {
    float t = normalizedValue();
    int a = axis();
    if (RectTransform* fill = fillRect.get()) {
        auto* image = fill->gameObject()->GetComponent<Image>();
        // A filled image shows the share by itself, so its rectangle is left alone; any other fill
        // is stretched by its anchors. Reversed at 0.25, it spans 0.75 to 1.
        if (image && image->type == ImageType::Filled) {
            image->setFillAmount(t);
        } else {
            Vector2 lo{0, 0}, hi{1, 1};
            if (reversed()) component(lo, a) = 1 - t;
            else component(hi, a) = t;
            fill->setAnchorMin(lo);
            fill->setAnchorMax(hi);
        }
    }
    if (RectTransform* handle = handleRect.get()) {
        Vector2 lo{0, 0}, hi{1, 1};
        // Both anchors meet at one point along the axis, so the handle moves without stretching
        // that way.
        component(lo, a) = component(hi, a) = reversed() ? 1 - t : t;
        handle->setAnchorMin(lo);
        handle->setAnchorMax(hi);
    }
}

void Slider::followPointer(Vector2 screenPoint) {
    // The area the handle or the fill moves in is the slider's track.
    RectTransform* track = nullptr;
    if (RectTransform* h = handleRect.get()) track = dynamic_cast<RectTransform*>(h->parent());
    if (!track)
        if (RectTransform* f = fillRect.get()) track = dynamic_cast<RectTransform*>(f->parent());
    if (!track) track = dynamic_cast<RectTransform*>(transform());
    if (!track) return;
    Rect r = track->rect();
    Vector2 local = track->ScreenToLocal(screenPoint);
    float length = axis() == 0 ? r.width : r.height;
    if (length <= 0) return;
    // On a track starting at -100 and 200 long, a pointer at -50 gives 0.25, or 0.75 when
    // reversed. Positions beyond the track are clamped to its ends.
    float t = axis() == 0 ? (local.x - r.x) / length : (local.y - r.y) / length;
    t = Mathf::Clamp01(t);
    setNormalizedValue(reversed() ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (accepts(e)) followPointer(e.position);
}

// Even a tiny movement should change the value.
void Slider::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

void Slider::OnDrag(PointerEventData& e) {
    // Checked on every move, so a slider switched off in mid-drag stops following.
    if (accepts(e)) followPointer(e.position);
}

void Slider::Fields(FieldVisitor& v) {
    Selectable::Fields(v);
    v("fillRect", fillRect);
    v("handleRect", handleRect);
    v("direction", direction);
    v("minValue", min_);
    v("maxValue", max_);
    v("wholeNumbers", wholeNumbers_);
    v("value", value_);
    v("onValueChanged", onValueChanged);
}

void Slider::OnEnable() {
    // Content may hold a value outside the range: settle it quietly.
    value_ = clamped(value_);
    // Drawn here because set, which normally does it, was bypassed.
    updateVisuals();
}

}  // namespace engine
