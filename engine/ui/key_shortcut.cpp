/*
 * Polls the key of its action and presses the Button on the same object, if there is one.
 */
#include "engine/ui/key_shortcut.h"

#include "engine/core/registry.h"
#include "engine/input/key_bindings.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"

namespace engine {

void KeyShortcut::Fields(FieldVisitor& v) {
    Component::Fields(v);
    v("action", action);
}

// Enabled in frame 120, it ignores its key until frame 121.
void KeyShortcut::OnEnable() { shownInFrame_ = Time::frameCount(); }

void KeyShortcut::Update() {
    if (action.empty() || shownInFrame_ == Time::frameCount() || !KeyBindingDown(action)) return;
    if (auto* button = GetComponent<Button>()) button->Press();  // it checks it is on and interactable
}

LH_REGISTER_COMPONENT(KeyShortcut, t) {}

}  // namespace engine
