#pragma once
// The placement of a UI element: a rectangle anchored to its parent's rectangle.
//
// anchorMin/anchorMax are fractions of the parent's rectangle; with both equal the element
// has a fixed size (sizeDelta), otherwise it stretches with the parent and sizeDelta is
// added to the stretched size. anchoredPosition is where the pivot sits relative to the
// anchor point. The anchored position is what content and code set; the transform's local
// x and y follow from it. Moving the local position through the Transform calls works too:
// the anchored position is worked out again from it. Under an overlay canvas world units
// are screen pixels (bottom-left origin).
#include <array>
#include <optional>

#include "engine/core/transform.h"
#include "engine/math/color.h"

namespace engine {

class Canvas;

class RectTransform : public Transform {
public:
    Vector2 anchorMin() const { return anchorMin_; }
    void setAnchorMin(Vector2 a);
    Vector2 anchorMax() const { return anchorMax_; }
    void setAnchorMax(Vector2 a);
    Vector2 pivot() const { return pivot_; }
    void setPivot(Vector2 p);
    Vector2 sizeDelta() const { return sizeDelta_; }
    void setSizeDelta(Vector2 s);
    Vector2 anchoredPosition() const;
    void setAnchoredPosition(Vector2 p);

    // The rectangle in local units, relative to the pivot.
    Rect rect() const;
    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetWorldCorners();
    // The same without laying out first, for a caller that has just laid out the tree.
    std::array<Vector3, 4> cornersAsPlaced() const;
    // The screen box around the corners (the rectangle itself when nothing is rotated).
    Rect screenRect();
    // A screen point in local units, relative to the pivot.
    Vector2 ScreenToLocal(Vector2 screenPoint);
    bool ContainsScreenPoint(Vector2 screenPoint);

    // Puts the local position where the anchors say. applyLayout does this transform only
    // (its parent is taken as laid out); applyLayoutFromRoot does the chain down to it.
    void applyLayout() { applyLayoutWithin(parentRect()); }
    void applyLayoutFromRoot();
    // The same for a caller walking the tree top-down that knows the parent's rectangle
    // (none when the parent is not a RectTransform); returns this rectangle.
    Rect applyLayoutWithin(const std::optional<Rect>& parentRect);

    void Fields(FieldVisitor& v) override;

protected:
    void takeOver(Transform& old) override;

private:
    Vector2 localXY() const { return {localPosition().x, localPosition().y}; }
    std::optional<Rect> parentRect() const;
    Rect rectWithin(const std::optional<Rect>& parentRect) const;
    Vector2 anchorReference(const std::optional<Rect>& parentRect) const;
    // The root overlay canvas on this object, which sizes this rectangle to the screen.
    Canvas* screenCanvas() const;
    // Adopts a local position that was moved through the Transform calls.
    void syncAnchored();

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_{};
    Vector2 sizeDelta_{100, 100};
    Vector2 written_{};  // the local x, y last derived from the anchored position
};

// The RectTransform of a UI component's object, made in place of a plain Transform when the
// object has none yet (UI components call this when they wake).
RectTransform* RequireRectTransform(Component& c);

// The screen rectangle that holds four corners.
Rect BoundingRect(const std::array<Vector3, 4>& corners);

}  // namespace engine
