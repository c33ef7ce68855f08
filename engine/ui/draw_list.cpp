/*
 * Flattens the canvases into a list of placed, coloured rectangles. RootCanvases finds and sorts
 * the roots, BuildDrawList prepares what a root inherits from the objects above it, and Builder
 * walks the tree, adding a parent's items before its children's. Colours are finished only after
 * the walk, because a widget may tint a graphic that was listed earlier.
 */
#include "engine/ui/draw_list.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/runtime.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace engine {

namespace {

// Passed by value from parent to child, so what one branch changes never reaches its siblings.
struct Inherited {
    CanvasGroupState group;
    bool clipped = false;
    Rect clip;
};

Rect intersect(Rect a, Rect b) {
    float x0 = Mathf::Max(a.xMin(), b.xMin()), y0 = Mathf::Max(a.yMin(), b.yMin());
    float x1 = Mathf::Min(a.xMax(), b.xMax()), y1 = Mathf::Min(a.yMax(), b.yMax());
    // Boxes that don't meet get size 0, not a negative one: 0..10 and 20..30 give x0 = 20, x1 = 10
    // and width 0.
    return {x0, y0, Mathf::Max(0.0f, x1 - x0), Mathf::Max(0.0f, y1 - y0)};
}

void findCanvases(Transform* t, CanvasRenderMode mode, std::vector<Canvas*>& out) {
    GameObject* g = t->gameObject();
    if (!g->activeInHierarchy()) return;
    if (auto* c = g->GetComponent<Canvas>()) {
        // Nested canvases draw with the root they are under.
        if (c->enabled() && c->renderMode == mode) out.push_back(c);
        // The search ends at the first canvas on a branch even if it is disabled or has another
        // mode, so nothing beneath it is taken for a root.
        return;
    }
    for (Transform* child : t->children()) findCanvases(child, mode, out);
}

// Walks a canvas top-down, laying out each rectangle within its parent's and carrying the
// world placement, the canvas groups and the masks down the tree.
class Builder {
public:
    Builder(Canvas& canvas, std::vector<UiDrawItem>& out) : canvas_(canvas), out_(out) {}

    void visit(GameObject* g, Inherited in, const std::optional<Rect>& parentRect, const Matrix4x4& parentWorld) {
        if (!g->activeInHierarchy()) return;
        Mask* mask = nullptr;
        bool rectMask = false;
        // One buffer serves the whole walk. It must be used up before the children are visited,
        // since each visit clears it.
        graphics_.clear();
        // The components are scanned before any item is made, because a mask may come after the
        // graphic it affects.
        for (auto& c : g->components()) {
            Component* comp = c.get();
            // A disabled canvas hides its whole branch, and a disabled root gives an empty list.
            if (auto* nested = dynamic_cast<Canvas*>(comp); nested && !nested->enabled()) return;
            if (auto* m = dynamic_cast<Mask*>(comp); m && m->enabled()) mask = m;
            if (auto* m = dynamic_cast<RectMask2D*>(comp); m && m->enabled()) rectMask = true;
            if (auto* graphic = dynamic_cast<Graphic*>(comp); graphic && graphic->enabled()) graphics_.push_back(graphic);
        }
        // The object's own groups count for its own widgets and graphics, so they are applied
        // before the tints and items.
        in.group = ApplyCanvasGroups(g, in.group);
        for (auto& c : g->components())
            if (auto* s = dynamic_cast<Selectable*>(c.get()); s && s->isActiveAndEnabled())
                if (Graphic* target = s->targetGraphic.get()) target->tint = s->tintFor(in.group.interactable);

        Transform* t = g->transform();
        auto* rt = dynamic_cast<RectTransform*>(t);
        std::optional<Rect> own;
        if (rt) own = rt->applyLayoutWithin(parentRect);
        // Composed after the layout, so any local placement the layout writes is included.
        Matrix4x4 world = parentWorld * Matrix4x4::TRS(t->localPosition(), t->localRotation(), t->localScale());

        // Without a RectTransform the object lists no graphics and starts no clip, and its
        // children are laid out with no parent rectangle.
        if (own) {
            Rect r = *own;
            std::array<Vector3, 4> corners{world.MultiplyPoint3x4({r.xMin(), r.yMin(), 0}),
                                           world.MultiplyPoint3x4({r.xMin(), r.yMax(), 0}),
                                           world.MultiplyPoint3x4({r.xMax(), r.yMax(), 0}),
                                           world.MultiplyPoint3x4({r.xMax(), r.yMin(), 0})};
            // A widget scaled to nothing (a hidden intro widget) shows no label either.
            Vector3 across = corners[3] - corners[0], up = corners[1] - corners[0];
            // The cross product is the area of the rectangle seen along z, so a scale of 0 on
            // either axis makes it 0. Such items stay in the list but are neither visible nor
            // raycastable.
            const bool collapsed = std::fabs(across.x * up.y - across.y * up.x) < 1e-6f;
            for (Graphic* graphic : graphics_) {
                UiDrawItem item;
                item.graphic = graphic;
                item.canvas = &canvas_;
                item.corners = corners;
                item.color.a = in.group.alpha;  // the rest once every tint is known
                item.clipped = in.clipped;
                item.clip = in.clip;
                item.visible = !collapsed && (!mask || mask->showMaskGraphic);
                // Visibility is not required: a mask's hidden graphic can still take the pointer.
                item.raycastable = !collapsed && graphic->raycastTarget && in.group.blocksRaycasts;
                out_.push_back(item);
            }
            if (mask || rectMask) {
                // Set after this object's items are made, so a mask clips its children and not its
                // own graphic. The clip is an upright box: a 100 x 100 mask turned by 45 degrees
                // clips to about 141 x 141.
                Rect box = BoundingRect(corners);
                in.clip = in.clipped ? intersect(in.clip, box) : box;
                in.clipped = true;
            }
        }
        auto children = t->children();
        for (Transform* child : children) visit(child->gameObject(), in, own, world);
    }

private:
    Canvas& canvas_;
    std::vector<UiDrawItem>& out_;
    std::vector<Graphic*> graphics_;  // of the object being visited
};

}  // namespace

bool UiDrawItem::covers(Vector2 p) const {
    // The rectangle is a parallelogram on screen (rotated, scaled): solve for its own axes.
    Vector2 origin{corners[0].x, corners[0].y};
    Vector2 across{corners[3].x - origin.x, corners[3].y - origin.y};
    Vector2 up{corners[1].x - origin.x, corners[1].y - origin.y};
    float det = across.x * up.y - across.y * up.x;
    if (std::fabs(det) < 1e-9f) return false;
    Vector2 d = p - origin;
    // u and v are the fractions of the way along the bottom and left edges. For a 200 x 50
    // rectangle at (100, 100) and the point (150, 110), d is (50, 10) and det 10000, so u = 0.25
    // and v = 0.2.
    float u = (d.x * up.y - d.y * up.x) / det;
    float v = (across.x * d.y - across.y * d.x) / det;
    // The far edges are excluded, so a point on the border between two touching rectangles belongs
    // to one of them.
    return u >= 0 && u < 1 && v >= 0 && v < 1;
}

std::vector<Canvas*> RootCanvases(CanvasRenderMode mode) {
    std::vector<Canvas*> out;
    for (auto& scene : Runtime::current()->scenes())
        if (scene->live())
            for (GameObject* root : scene->rootObjects()) findCanvases(root->transform(), mode, out);
    // The sort must be stable to keep scene order among equal sortingOrder values.
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

std::vector<UiDrawItem> BuildDrawList(Canvas& canvas) {
    std::vector<UiDrawItem> out;
    Transform* above = canvas.transform()->parent();
    // Taken from the parent, since visit applies the canvas's own groups and would otherwise count
    // them twice.
    CanvasGroupState group = above ? CanvasGroupStateAt(above->gameObject()) : CanvasGroupState{};
    auto* aboveRect = dynamic_cast<RectTransform*>(above);
    // The layout above must be current before its rectangle and world matrix are read.
    if (aboveRect) aboveRect->applyLayoutFromRoot();
    std::optional<Rect> parentRect;
    if (aboveRect) parentRect = aboveRect->rect();
    Matrix4x4 parentWorld = above ? above->localToWorldMatrix() : Matrix4x4::identity();
    Builder(canvas, out).visit(canvas.gameObject(), {group, false, {}}, parentRect, parentWorld);
    for (UiDrawItem& item : out) {
        // Until here color.a held only the group alpha; it is saved before the whole colour is
        // overwritten.
        float alpha = item.color.a;
        item.color = item.graphic->color * item.graphic->tint;
        item.color.a *= alpha;
    }
    return out;
}

std::vector<UiDrawItem> BuildScreenDrawList() {
    std::vector<UiDrawItem> out;
    for (Canvas* c : RootCanvases()) {
        auto items = BuildDrawList(*c);
        out.insert(out.end(), items.begin(), items.end());
    }
    return out;
}

}  // namespace engine
