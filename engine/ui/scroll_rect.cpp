/*
 * Moves a content rectangle in answer to drags, the wheel and code, and settles it once per frame.
 * Both boxes are measured in the view's local space, and offsetFor compares them to find the shift
 * that brings the content back in bounds. Drag, wheel and LateUpdate all place the content through
 * moveContent, which raises onValueChanged. The velocity links the frames: LateUpdate measures it
 * while a drag runs, then spends it on springing or coasting once the drag ends.
 */
#include "engine/ui/scroll_rect.h"

#include <cmath>

#include "engine/core/registry.h"
#include "engine/core/runtime.h"
#include "engine/ui/rect_transform.h"

namespace engine {

LH_REGISTER_COMPONENT(ScrollRect, t) {}

namespace {
// Returns a reference so the per-axis loops can write through it as well as read; axis 0 is x,
// anything else y.
float& at(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

// Pulling past the end moves the content less and less the further it goes.
float rubberDelta(float overStretch, float viewSize) {
    if (viewSize <= 0) return 0;
    // Grows with the pull but stays below viewSize. With a view of 100, a pull of 100 gives (1 - 1
    // / 1.55) * 100, about 35, and a pull of 1000 about 85. The sign of the pull is kept.
    return (1 - 1 / (std::fabs(overStretch) * 0.55f / viewSize + 1)) * viewSize * Mathf::Sign(overStretch);
}

float unscaledDelta() {
    Runtime* rt = Runtime::current();
    return rt ? rt->time.unscaledDeltaTime : 0.0f;
}
}  // namespace

RectTransform* ScrollRect::view() const {
    if (RectTransform* v = viewport.get()) return v;
    return dynamic_cast<RectTransform*>(transform());
}

ScrollRect::Box ScrollRect::viewBox() const {
    RectTransform* v = view();
    if (!v) return {};
    Rect r = v->rect();
    return {{r.xMin(), r.yMin()}, {r.xMax(), r.yMax()}};
}

ScrollRect::Box ScrollRect::contentBox() const {
    RectTransform* v = view();
    RectTransform* c = content.get();
    if (!v || !c) return {};
    auto corners = c->GetWorldCorners();
    // Starts inside out, so the first corner sets both ends. Taking all corners through the view's
    // space keeps the box right when the content is scaled or rotated against the view.
    Box b{{Mathf::Infinity, Mathf::Infinity}, {-Mathf::Infinity, -Mathf::Infinity}};
    for (const Vector3& w : corners) {
        Vector3 p = v->InverseTransformPoint(w);
        b.min = {Mathf::Min(b.min.x, p.x), Mathf::Min(b.min.y, p.y)};
        b.max = {Mathf::Max(b.max.x, p.x), Mathf::Max(b.max.y, p.y)};
    }
    return b;
}

// With a view of 0..100 and content of 0..300, a delta of 20 would put the low edge at 20, so the
// offset is -20. An axis already covering the view, or switched off, gets 0.
Vector2 ScrollRect::offsetFor(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted || !content) return offset;
    Box view = viewBox();
    Box box = contentBox();
    Vector2 pivot = content->pivot();
    for (int a = 0; a < 2; ++a) {
        if (!enabledAxis(a)) continue;
        float lo = at(box.min, a) + at(delta, a);
        float hi = at(box.max, a) + at(delta, a);
        // Content smaller than the view is held as if it were as big, around its pivot.
        float excess = (at(view.max, a) - at(view.min, a)) - (hi - lo);
        if (excess > 0) {
            // Content of 60 in a view of 100 leaves an excess of 40. A pivot of 1 puts all of it
            // below lo, so the content rests against the high end; a pivot of 0.5 splits it 20 and
            // 20 and centres it.
            lo -= excess * at(pivot, a);
            hi += excess * (1 - at(pivot, a));
        }
        if (lo > at(view.min, a)) at(offset, a) = at(view.min, a) - lo;
        else if (hi < at(view.max, a)) at(offset, a) = at(view.max, a) - hi;
    }
    return offset;
}

void ScrollRect::moveContent(Vector2 p) {
    RectTransform* c = content.get();
    if (!c) return;
    Vector2 current = c->anchoredPosition();
    if (!horizontal) p.x = current.x;
    if (!vertical) p.y = current.y;
    // Listeners hear only of real moves; without this, LateUpdate would raise the event every
    // frame while the content rests.
    if (p == current) return;
    c->setAnchoredPosition(p);
    onValueChanged.Invoke(normalizedPosition());
}

Vector2 ScrollRect::normalizedPosition() {
    Box view = viewBox();
    Box box = contentBox();
    Vector2 out;
    for (int a = 0; a < 2; ++a) {
        float hidden = (at(box.max, a) - at(box.min, a)) - (at(view.max, a) - at(view.min, a));
        // A view of 0..100 over content of -50..250 hides 200, and 50 of that lies below the view,
        // giving 0.25. Content that fits has nothing hidden and reports 0, which also avoids
        // dividing by zero.
        at(out, a) = hidden > 0.001f ? (at(view.min, a) - at(box.min, a)) / hidden : 0.0f;
    }
    return out;
}

void ScrollRect::setNormalized(int axis, float value) {
    RectTransform* c = content.get();
    if (!c) return;
    Box view = viewBox();
    Box box = contentBox();
    float hidden = (at(box.max, axis) - at(box.min, axis)) - (at(view.max, axis) - at(view.min, axis));
    // The inverse of normalizedPosition: 0.25 of a hidden 200 puts the content's low edge 50 below
    // the view's. The difference is added to the anchored position, so that position must use the
    // same units as the view's space.
    float wantedMin = at(view.min, axis) - value * hidden;
    Vector2 p = c->anchoredPosition();
    at(p, axis) += wantedMin - at(box.min, axis);
    if (std::fabs(wantedMin - at(box.min, axis)) < 0.01f) return;
    c->setAnchoredPosition(p);
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::setNormalizedPosition(Vector2 p) {
    setNormalized(0, p.x);
    setNormalized(1, p.y);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    RectTransform* v = view();
    if (e.button != PointerButton::Left || !isActiveAndEnabled() || !v || !content) return;
    // Both starting points are kept so that OnDrag can place the content from the whole distance
    // travelled. Adding up small steps instead would lose the pointer once the content is held
    // back at an end.
    pointerStart_ = v->ScreenToLocal(e.position);
    contentStart_ = content->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    RectTransform* v = view();
    if (!dragging_ || !v || !content) return;
    Vector2 p = contentStart_ + (v->ScreenToLocal(e.position) - pointerStart_);
    Vector2 offset = offsetFor(p - content->anchoredPosition());
    // This puts the content exactly at its end; elastic movement then gives part of the pull back.
    // Pulled 100 too far in a view of 100, the offset is -100 and rubberDelta about -35, so the
    // content stands 35 past the end.
    p += offset;
    if (movementType == MovementType::Elastic) {
        Box view = viewBox();
        for (int a = 0; a < 2; ++a)
            if (at(offset, a) != 0) at(p, a) -= rubberDelta(at(offset, a), at(view.max, a) - at(view.min, a));
    }
    moveContent(p);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    // Releasing another button leaves a left-button drag running.
    if (e.button == PointerButton::Left) dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!isActiveAndEnabled() || !content) return;
    Vector2 d = e.scrollDelta;
    d.y = -d.y;  // the wheel up brings the top of the list into view
    // A view that scrolls one way only takes the wheel's stronger axis, so a plain vertical wheel
    // also works a horizontal list.
    if (!vertical && std::fabs(d.y) > std::fabs(d.x)) d.x = d.y;
    if (!horizontal && std::fabs(d.x) > std::fabs(d.y)) d.y = d.x;
    Vector2 p = content->anchoredPosition() + d * scrollSensitivity;
    // Elastic content may overshoot here; LateUpdate springs it back.
    if (movementType == MovementType::Clamped) p += offsetFor(p - content->anchoredPosition());
    moveContent(p);
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    float dt = unscaledDelta();
    // Also guards the division by dt below when time stands still.
    if (!c || dt <= 0) return;
    Vector2 position = c->anchoredPosition();
    if (!dragging_) {
        Vector2 offset = offsetFor({});
        Vector2 p = position;
        for (int a = 0; a < 2; ++a) {
            float& speed = at(velocity, a);
            if (movementType == MovementType::Elastic && at(offset, a) != 0) {
                // The spring uses the same speed as coasting, so content that coasts past its end
                // carries its momentum into the spring.
                at(p, a) = Mathf::SmoothDamp(at(p, a), at(p, a) + at(offset, a), speed, elasticity, dt);
                if (std::fabs(speed) < 1) speed = 0;
            } else if (inertia) {
                // Raising to the power of dt makes the slowdown independent of frame rate: at
                // 0.135, two steps of half a second each keep about 0.367, together the same 0.135
                // as one full second.
                speed *= std::pow(decelerationRate, dt);
                if (std::fabs(speed) < 1) speed = 0;
                at(p, a) += speed * dt;
            } else {
                speed = 0;
            }
        }
        if (movementType == MovementType::Clamped) p += offsetFor(p - position);
        moveContent(p);
    } else if (inertia) {
        Vector2 measured = (position - previousPosition_) / dt;
        // Blends towards the measured speed, by a fifth in a frame of 0.02 s, so one jerky frame
        // before release does not decide how the content coasts.
        velocity = Vector2::Lerp(velocity, measured, dt * 10);
    }
    // Recorded whether dragging or not; otherwise the first frame of a drag would measure its
    // speed from an old position.
    previousPosition_ = c->anchoredPosition();
}

void ScrollRect::Fields(FieldVisitor& v) {
    Component::Fields(v);
    v("content", content);
    v("viewport", viewport);
    v("horizontal", horizontal);
    v("vertical", vertical);
    v("movementType", movementType);
    v("elasticity", elasticity);
    v("inertia", inertia);
    v("decelerationRate", decelerationRate);
    v("scrollSensitivity", scrollSensitivity);
    v("onValueChanged", onValueChanged);
}

void ScrollRect::Awake() { RequireRectTransform(*this); }

void ScrollRect::OnDisable() {
    // A drag cut off by disabling must not resume, nor old speed carry on, when the view is
    // enabled again.
    dragging_ = false;
    velocity = {};
}

}  // namespace engine
