/*
 * Binds each finger to one control at the press and sends its later moves and its lift there, even
 * outside the rectangle. Two function-local statics carry the state: the enabled controls, kept up
 * by OnEnable and OnDisable, and the fingers now held. Positions are stored unscaled, and the
 * control's own touch scale is applied at each delivery.
 */
#include "packages/vehicle/touch_input.h"

#include <algorithm>
#include <map>
#include <vector>

namespace vehicle {

namespace {

struct Finger {
    engine::Handle<TouchControl> control;
    engine::Vector2 position;  // unscaled
};

std::vector<engine::Handle<TouchControl>>& controls() {
    static std::vector<engine::Handle<TouchControl>> list;
    return list;
}
std::map<int, Finger>& fingers() {
    static std::map<int, Finger> map;
    return map;
}

Pointer pointerFor(int id, const TouchControl& c, engine::Vector2 position, engine::Vector2 delta) {
    return {id, position * c.touchScale(), delta * c.touchScale()};
}

}  // namespace

void TouchControl::Fields(engine::FieldVisitor& v) {
    Component::Fields(v);
    v("x", rect.x);
    v("y", rect.y);
    v("width", rect.width);
    v("height", rect.height);
    v("order", order);
}

void TouchControl::OnEnable() {
    std::erase_if(controls(), [](const engine::Handle<TouchControl>& h) { return !h; });
    controls().emplace_back(this);
}

void TouchControl::OnDisable() {
    std::erase_if(controls(), [this](const engine::Handle<TouchControl>& h) { return !h || h.get() == this; });
    // A finger held on a control that goes away is lifted from it.
    for (auto it = fingers().begin(); it != fingers().end();) {
        if (it->second.control.get() == this) {
            PointerUp(pointerFor(it->first, *this, it->second.position, {}));
            it = fingers().erase(it);
        } else {
            ++it;
        }
    }
}

void TouchInput::Press(int id, engine::Vector2 position) {
    // A press that repeats a held id ends the earlier hold first, so the old control gets its
    // PointerUp before any new PointerDown.
    Release(id);
    TouchControl* top = nullptr;
    for (const auto& h : controls()) {
        TouchControl* c = h.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        engine::Vector2 p = position * c->touchScale();
        if (!c->rect.Contains(p.x, p.y)) continue;
        // On equal order the later entry wins, which is the control enabled last.
        if (!top || c->order >= top->order) top = c;
    }
    if (!top) return;
    fingers()[id] = {engine::Handle<TouchControl>(top), position};
    top->PointerDown(pointerFor(id, *top, position, {}));
}

void TouchInput::Move(int id, engine::Vector2 position) {
    auto it = fingers().find(id);
    if (it == fingers().end()) return;
    engine::Vector2 delta = position - it->second.position;
    it->second.position = position;
    if (TouchControl* c = it->second.control.get()) c->PointerDrag(pointerFor(id, *c, position, delta));
}

void TouchInput::Release(int id) {
    auto it = fingers().find(id);
    if (it == fingers().end()) return;
    // Copied and erased before the callback, so a PointerUp that itself presses or releases
    // fingers can't invalidate what is used here.
    Finger f = it->second;
    fingers().erase(it);
    if (TouchControl* c = f.control.get()) c->PointerUp(pointerFor(id, *c, f.position, {}));
}

// Takes begin() afresh each round, since Release erases that entry and a PointerUp may change the
// map further.
void TouchInput::ReleaseAll() {
    while (!fingers().empty()) Release(fingers().begin()->first);
}

}  // namespace vehicle
