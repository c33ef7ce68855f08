#pragma once
// A scroll view: dragging moves the content rectangle inside the viewport. Elastic content
// can be pulled past its ends and springs back; clamped content stops at them. After a
// drag the content coasts and slows (inertia). Movement runs on unscaled time, so the view
// scrolls in the in-game menu while the game clock stands still.
//
// normalizedPosition is 0..1 per axis: x 0 shows the left end, y 1 shows the top.
// The content is expected to be a child of the viewport.
#include "engine/ui/event.h"
#include "engine/ui/pointer_events.h"

namespace engine {

class RectTransform;

enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    ScrollRect() : onValueChanged(this, "onValueChanged") {}

    Handle<RectTransform> content;
    Handle<RectTransform> viewport;  // its own rectangle when none is set
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds to spring back
    bool inertia = true;
    float decelerationRate = 0.135f;  // the share of speed kept after one second
    float scrollSensitivity = 20;     // canvas units per wheel notch
    EventOf<Vector2> onValueChanged;
    Vector2 velocity;

    Vector2 normalizedPosition();
    void setNormalizedPosition(Vector2 p);
    float horizontalNormalizedPosition() { return normalizedPosition().x; }
    void setHorizontalNormalizedPosition(float x) { setNormalized(0, x); }
    float verticalNormalizedPosition() { return normalizedPosition().y; }
    void setVerticalNormalizedPosition(float y) { setNormalized(1, y); }
    void StopMovement() { velocity = {}; }
    bool isDragging() const { return dragging_; }

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct Box {
        Vector2 min, max;
    };
    RectTransform* view() const;
    Box viewBox() const;
    Box contentBox() const;
    // How far the content must move to be back in bounds after moving it by delta.
    Vector2 offsetFor(Vector2 delta) const;
    void moveContent(Vector2 anchoredPosition);
    void setNormalized(int axis, float value);
    bool enabledAxis(int axis) const { return axis == 0 ? horizontal : vertical; }

    bool dragging_ = false;
    Vector2 pointerStart_, contentStart_, previousPosition_;
};

}  // namespace engine
