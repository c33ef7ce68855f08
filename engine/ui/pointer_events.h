#pragma once
// Pointer events that the event system sends to UI components. A component takes part by
// deriving from the handler interfaces it wants; the event system finds, from the object
// under the pointer upwards, the nearest object with an active and enabled component that
// handles the event, and sends it to every such component on that object.
//
// Pointer ids: touches use their finger id; the mouse buttons are -1 (left), -2 (right)
// and -3 (middle).
#include "engine/core/object.h"
#include "engine/math/vector.h"

namespace engine {

class GameObject;

enum class PointerButton { Left, Right, Middle };

struct PointerEventData {
    int pointerId = -1;
    PointerButton button = PointerButton::Left;
    Vector2 position;       // screen pixels, bottom-left origin
    Vector2 delta;          // movement since the last event of this pointer
    Vector2 pressPosition;  // where the pointer went down
    Vector2 scrollDelta;
    Handle<GameObject> pointerEnter;  // the object under the pointer when it went down
    Handle<GameObject> pointerPress;  // the object that took the press
    Handle<GameObject> pointerDrag;   // the object that takes the drag
    bool dragging = false;
    bool eligibleForClick = false;
    // A drag starts once the pointer has moved this far from where it went down; a handler
    // may switch this off in OnInitializePotentialDrag to follow the pointer at once.
    bool useDragThreshold = true;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};

// Goes to the object that took the press, wherever the pointer is released.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};

// Released over the same object that took the press, with no drag in between.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};

class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};

// The object that takes the drag is the nearest one with a drag handler.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};

class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& e) = 0;
};

}  // namespace engine
