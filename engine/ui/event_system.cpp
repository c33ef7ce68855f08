/*
 * Turns touches, mouse buttons and scrolling into calls on UI handlers. Each frame beginFrame
 * reads the input and feeds PointerDown, PointerMove and PointerUp, which can also be called
 * directly. A press finds the topmost graphic and looks upwards from it for handlers; what it
 * finds is kept in pointers_ under the pointer's id until release. Moves and releases use that
 * record, so they reach the objects chosen at the press, wherever the pointer is by then.
 */
#include "engine/ui/event_system.h"

#include "engine/input/input_state.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"

namespace engine {

namespace {

GameObject* parentOf(GameObject* g) {
    Transform* p = g->transform()->parent();
    return p ? p->gameObject() : nullptr;
}

template <class Handler>
bool handles(GameObject* g) {
    for (auto& c : g->components())
        if (c->isActiveAndEnabled() && dynamic_cast<Handler*>(c.get())) return true;
    return false;
}

// The nearest object, from g upwards, with an active handler of this kind.
template <class Handler>
GameObject* handlerObject(GameObject* g) {
    for (; g; g = parentOf(g))
        if (handles<Handler>(g)) return g;
    return nullptr;
}

// Sends to every active handler of this kind on the object.
template <class Handler, class F>
void send(GameObject* g, const char* hook, F&& call) {
    if (!g) return;
    // Targets are gathered as handles first, since a handler may add or destroy components. One
    // destroyed by an earlier handler resolves to null and is skipped.
    std::vector<Handle<Component>> targets;
    for (auto& c : g->components())
        if (c->isActiveAndEnabled() && dynamic_cast<Handler*>(c.get())) targets.emplace_back(c.get());
    Runtime* rt = Runtime::current();
    for (auto& h : targets)
        if (Component* c = h.get()) rt->guard(c, hook, [&] { call(*dynamic_cast<Handler*>(c)); });
}

PointerButton buttonOf(int pointerId) {
    // Mouse button b has id -1 - b: 0, 1 and 2 become -1 (left), -2 (right) and -3 (middle).
    // Touches count as the left button.
    if (pointerId == -2) return PointerButton::Right;
    if (pointerId == -3) return PointerButton::Middle;
    return PointerButton::Left;
}

}  // namespace

EventSystem& EventSystem::current() { return Runtime::current()->ensureSubsystem<EventSystem>(); }

GameObject* EventSystem::HitTest(Vector2 p) {
    auto items = BuildScreenDrawList();
    // The list runs back to front, so going backwards meets the topmost item first. That item ends
    // the search even if it has no handler, and so shields what lies behind it.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (!it->raycastable || (it->clipped && !it->clip.Contains(p.x, p.y))) continue;
        if (it->covers(p)) return it->graphic->gameObject();
    }
    return nullptr;
}

void EventSystem::PointerDown(int pointerId, Vector2 p) {
    // A second press with the same id first ends the earlier one without a click, so its handlers
    // still get their up and end-drag calls.
    if (pointers_.contains(pointerId)) PointerCancel(pointerId);
    PointerEventData e;
    e.pointerId = pointerId;
    e.button = buttonOf(pointerId);
    e.position = e.pressPosition = p;
    e.eligibleForClick = true;
    GameObject* hit = HitTest(p);
    e.pointerEnter = hit;

    // A press anywhere but on the field being edited ends the edit.
    if (InputField* f = focused_.get())
        if (!hit || !hit->transform()->IsChildOf(f->transform())) f->DeactivateInputField();

    GameObject* press = handlerObject<IPointerDownHandler>(hit);
    send<IPointerDownHandler>(press, "OnPointerDown", [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
    // With no down handler, the nearest click handler is the press target. If there is one, it
    // must also be the click handler for a click to follow.
    e.pointerPress = press ? press : handlerObject<IPointerClickHandler>(hit);
    // Looked up separately from the press target, so a button inside a draggable area can be
    // pressed while its ancestor waits for a drag.
    e.pointerDrag = handlerObject<IDragHandler>(hit);
    send<IInitializePotentialDragHandler>(e.pointerDrag.get(), "OnInitializePotentialDrag",
                                          [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(e); });
    // Stored after the handlers have run, which keeps their changes to the event, such as
    // useDragThreshold.
    pointers_[pointerId] = e;
}

void EventSystem::PointerMove(int pointerId, Vector2 p) {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end()) return;
    // A copy is used because handlers may press or release pointers, which could invalidate the
    // iterator.
    PointerEventData e = it->second;
    e.delta = p - e.position;
    e.position = p;
    GameObject* drag = e.pointerDrag.get();
    if (drag && !e.dragging) {
        Vector2 moved = p - e.pressPosition;
        // Squares are compared to avoid a root: with a threshold of 10, a move of (6, 8) gives 100
        // and starts the drag.
        if (!e.useDragThreshold || moved.sqrMagnitude() >= dragThreshold * dragThreshold) {
            send<IBeginDragHandler>(drag, "OnBeginDrag", [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
            e.dragging = true;
            // A drag takes the pointer from a button it started on: no click follows.
            if (e.pointerPress.get() != drag) {
                send<IPointerUpHandler>(e.pointerPress.get(), "OnPointerUp", [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
                e.eligibleForClick = false;
                // Clearing it keeps the later release from sending a second OnPointerUp.
                e.pointerPress = nullptr;
            }
        }
    }
    if (e.dragging) send<IDragHandler>(e.pointerDrag.get(), "OnDrag", [&](IDragHandler& h) { h.OnDrag(e); });
    // Looked up again, so that a pointer released by a handler is not put back.
    if (auto again = pointers_.find(pointerId); again != pointers_.end()) again->second = e;
}

void EventSystem::PointerUp(int pointerId, Vector2 p) { release(pointerId, p, true); }

void EventSystem::PointerCancel(int pointerId) {
    auto it = pointers_.find(pointerId);
    // A cancel has no position of its own, so the last known one is used.
    if (it != pointers_.end()) release(pointerId, it->second.position, false);
}

void EventSystem::release(int pointerId, Vector2 p, bool click) {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end()) return;
    PointerEventData e = it->second;
    // Removed before any handler runs, so a handler that cancels or presses the same id can't
    // release this press twice.
    pointers_.erase(it);
    e.delta = p - e.position;
    e.position = p;
    GameObject* press = e.pointerPress.get();
    send<IPointerUpHandler>(press, "OnPointerUp", [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    // The hit test is repeated at the release point: sliding off the pressed object before letting
    // go gives no click.
    if (click && press && e.eligibleForClick && handlerObject<IPointerClickHandler>(HitTest(p)) == press)
        send<IPointerClickHandler>(press, "OnPointerClick", [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
    if (e.dragging)
        send<IEndDragHandler>(e.pointerDrag.get(), "OnEndDrag", [&](IEndDragHandler& h) { h.OnEndDrag(e); });
}

void EventSystem::Scroll(Vector2 p, Vector2 delta) {
    PointerEventData e;
    e.position = p;
    e.scrollDelta = delta;
    GameObject* hit = HitTest(p);
    e.pointerEnter = hit;
    send<IScrollHandler>(handlerObject<IScrollHandler>(hit), "OnScroll", [&](IScrollHandler& h) { h.OnScroll(e); });
}

GameObject* EventSystem::ClickAt(Vector2 p) {
    // Found before the press, because the click itself may change or remove what is there.
    GameObject* hit = HitTest(p);
    PointerDown(-1, p);
    PointerUp(-1, p);
    return hit;
}

InputField* EventSystem::focusedInputField() const { return focused_.get(); }

void EventSystem::setFocusedInputField(InputField* field) {
    InputField* old = focused_.get();
    // Stored before the old field is deactivated, so code run by that step already sees the new
    // focus.
    focused_ = field;
    if (old && old != field) old->DeactivateInputField();
}

void EventSystem::beginFrame() {
    if (!readInput) return;
    // Must come first, as the touch and mouse reads below use the updated state.
    InputState::current().update();
    readTouches();
    if (!InputState::current().simulateTouchesFromMouse) readMouse();
}

void EventSystem::readTouches() {
    auto touches = InputState::current().touches();
    for (const Touch& t : touches) switch (t.phase) {
            case TouchPhase::Began: PointerDown(t.fingerId, t.position); break;
            case TouchPhase::Moved: PointerMove(t.fingerId, t.position); break;
            case TouchPhase::Ended: PointerUp(t.fingerId, t.position); break;
            case TouchPhase::Canceled: PointerCancel(t.fingerId); break;
            case TouchPhase::Stationary: break;
        }
}

void EventSystem::readMouse() {
    InputState& in = InputState::current();
    Vector2 p = in.mousePosition();
    // Moves go out before the button changes, so a drag reaches its final position before the
    // release. Only pressed buttons have an entry, so plain hovering sends nothing.
    if (in.mouseDelta() != Vector2{})
        for (int b = 0; b < 3; ++b)
            if (pointers_.contains(-1 - b)) PointerMove(-1 - b, p);
    for (int b = 0; b < 3; ++b) {
        // Down is handled before up, so a press and release within one frame still make a click.
        if (in.mouseButtonDown(b)) PointerDown(-1 - b, p);
        if (in.mouseButtonUp(b)) PointerUp(-1 - b, p);
    }
    if (in.mouseScrollDelta() != Vector2{}) Scroll(p, in.mouseScrollDelta());
}

}  // namespace engine
