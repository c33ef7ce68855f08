/*
 * Shows or hides the object that a button's call passes in, through one shared helper.
 */
#include "game/menu/active_switch.h"

#include "engine/app/debug.h"
#include "engine/core/registry.h"

namespace game {

namespace {
void turn(const engine::Component& from, engine::GameObject* target, bool on) {
    // A call without an object is logged and otherwise ignored; the component is passed along only
    // so that the log can give its path.
    if (target) target->SetActive(on);
    else engine::Debug::LogWarning("{}: the button should show or hide an object, but its call names none", from.gameObject()->path());
}
}  // namespace

void ActiveSwitch::Activate(engine::GameObject* target) { turn(*this, target, true); }
void ActiveSwitch::Deactivate(engine::GameObject* target) { turn(*this, target, false); }

LH_REGISTER_COMPONENT(ActiveSwitch, t) {
    t.method("Activate", &ActiveSwitch::Activate);
    t.method("Deactivate", &ActiveSwitch::Deactivate);
}

}  // namespace game
