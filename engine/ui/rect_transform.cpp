/*
 * Turns anchors, pivot and size into a local position, and adopts positions set through the plain
 * Transform. The shared state is written_: while the local x, y equals it, anchoredPosition_
 * holds; once they differ, the element was moved and its anchored position is worked out from the
 * local one. Laying out one element takes its parent as placed, so GetWorldCorners and
 * ScreenToLocal first lay out the chain from the top.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/registry.h"
#include "engine/ui/canvas.h"

namespace engine {

LH_REGISTER_COMPONENT(RectTransform, t) {}

namespace {
Vector2 lerp2(Vector2 a, Vector2 b, Vector2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }
}  // namespace

void RectTransform::setAnchorMin(Vector2 a) {
    // Adopts an outside move while the old anchors still hold; after the change the reference
    // point differs and the same move would give another anchored position. The other setters keep
    // this order too.
    syncAnchored();
    anchorMin_ = a;
    applyLayout();
}

void RectTransform::setAnchorMax(Vector2 a) {
    syncAnchored();
    anchorMax_ = a;
    applyLayout();
}

void RectTransform::setPivot(Vector2 p) {
    syncAnchored();
    pivot_ = p;
    applyLayout();
}

void RectTransform::setSizeDelta(Vector2 s) {
    syncAnchored();
    sizeDelta_ = s;
    applyLayout();
}

Vector2 RectTransform::anchoredPosition() const {
    Vector2 local = localXY();
    // Computes without storing, as syncAnchored does that: moved to local x 70 with the reference
    // at 50, the answer is 20.
    return local == written_ ? anchoredPosition_ : local - anchorReference(parentRect());
}

void RectTransform::setAnchoredPosition(Vector2 p) {
    anchoredPosition_ = p;
    written_ = localXY();  // the new anchored position wins over any earlier move
    applyLayout();
}

void RectTransform::syncAnchored() {
    anchoredPosition_ = anchoredPosition();
    written_ = localXY();
}

Canvas* RectTransform::screenCanvas() const {
    Canvas* c = gameObject() ? gameObject()->GetComponent<Canvas>() : nullptr;
    // Null for a nested canvas or another render mode; those are laid out by their anchors like
    // other elements.
    return c && c->renderMode == CanvasRenderMode::ScreenSpaceOverlay && c->isRootCanvas() ? c : nullptr;
}

std::optional<Rect> RectTransform::parentRect() const {
    auto* p = dynamic_cast<const RectTransform*>(parent());
    if (!p) return std::nullopt;
    return p->rect();
}

Rect RectTransform::rect() const { return rectWithin(parentRect()); }

Rect RectTransform::rectWithin(const std::optional<Rect>& parent) const {
    // Anchors 0 and 1 in a parent 200 wide with a sizeDelta of -20 give a width of 180; with pivot
    // 0.5 the rectangle starts at -90.
    Vector2 size = sizeDelta_;
    if (const Canvas* c = screenCanvas())
        size = c->size();
    else if (parent)
        size += Vector2{(anchorMax_.x - anchorMin_.x) * parent->width, (anchorMax_.y - anchorMin_.y) * parent->height};
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector2 RectTransform::anchorReference(const std::optional<Rect>& parent) const {
    // With no parent rectangle the anchored and the local position are the same.
    if (!parent) return {};
    // The pivot picks a point between the anchors, each axis for itself: anchors 0.5 and 1 with
    // pivot 0.5 give 0.75, which in a parent from -100 to 100 is 50.
    Vector2 a = lerp2(anchorMin_, anchorMax_, pivot_);
    return {parent->x + a.x * parent->width, parent->y + a.y * parent->height};
}

Rect RectTransform::applyLayoutWithin(const std::optional<Rect>& parent) {
    if (Canvas* c = screenCanvas()) {
        c->placeOnScreen(*this);
        // The canvas chose the place; storing it in both keeps the next call from taking it for an
        // outside move.
        anchoredPosition_ = written_ = localXY();
        return rectWithin(parent);
    }
    Vector2 reference = anchorReference(parent);
    Vector2 local = localXY();
    if (local != written_) anchoredPosition_ = local - reference;  // moved through the Transform
    Vector2 target = reference + anchoredPosition_;
    if (local != target) setLocalPosition({target.x, target.y, localPosition().z});
    written_ = target;
    return rectWithin(parent);
}

void RectTransform::applyLayoutFromRoot() {
    // Goes up first and lays out on the way back, so parents come before children. The climb ends
    // at the first parent that is not a RectTransform.
    if (auto* p = dynamic_cast<RectTransform*>(parent())) p->applyLayoutFromRoot();
    applyLayout();
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() {
    applyLayoutFromRoot();
    return cornersAsPlaced();
}

std::array<Vector3, 4> RectTransform::cornersAsPlaced() const {
    Rect r = rect();
    return {TransformPoint({r.xMin(), r.yMin(), 0}), TransformPoint({r.xMin(), r.yMax(), 0}),
            TransformPoint({r.xMax(), r.yMax(), 0}), TransformPoint({r.xMax(), r.yMin(), 0})};
}

Rect RectTransform::screenRect() { return BoundingRect(GetWorldCorners()); }

Rect BoundingRect(const std::array<Vector3, 4>& c) {
    // Starts from a corner, not from zero, which would stretch the box to the origin.
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vector3& p : c) {
        x0 = Mathf::Min(x0, p.x);
        x1 = Mathf::Max(x1, p.x);
        y0 = Mathf::Min(y0, p.y);
        y1 = Mathf::Max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Vector2 RectTransform::ScreenToLocal(Vector2 screenPoint) {
    applyLayoutFromRoot();
    Vector3 local = InverseTransformPoint({screenPoint.x, screenPoint.y, 0});
    return {local.x, local.y};
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) {
    Vector2 local = ScreenToLocal(screenPoint);
    return rect().Contains(local.x, local.y);
}

void RectTransform::Fields(FieldVisitor& v) {
    // A move made through the Transform must reach the anchored position before it is visited, or
    // the saved value would be stale.
    syncAnchored();
    Transform::Fields(v);
    v("anchorMin", anchorMin_);
    v("anchorMax", anchorMax_);
    v("pivot", pivot_);
    v("sizeDelta", sizeDelta_);
    v("anchoredPosition", anchoredPosition_);
    // Whatever the visit set, the anchored position is what places the element now.
    written_ = localXY();
}

void RectTransform::takeOver(Transform& old) {
    Transform::takeOver(old);
    // Keep the element where it was.
    written_ = localXY();
    // What remains of the local position after the reference point, so the next layout finds the
    // element already in place.
    anchoredPosition_ = written_ - anchorReference(parentRect());
}

RectTransform* RequireRectTransform(Component& c) {
    GameObject* go = c.gameObject();
    if (!go) return nullptr;
    if (auto* rt = dynamic_cast<RectTransform*>(go->transform())) return rt;
    return go->AddComponent<RectTransform>();
}

}  // namespace engine
