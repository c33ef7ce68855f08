/*
 * Tells whether an action is held or newly pressed by asking Input about the keys in its binding;
 * an unknown action reads false.
 */
#include "engine/input/key_bindings.h"

#include "engine/input/input.h"

namespace engine {

bool KeyBindingHeld(std::string_view action) {
    const KeyBinding* b = findKeyBinding(action);
    // None marks an absent second key and is not queried.
    return b && (Input::GetKey(b->key) || (b->alternative != KeyCode::None && Input::GetKey(b->alternative)));
}

bool KeyBindingDown(std::string_view action) {
    const KeyBinding* b = findKeyBinding(action);
    return b && (Input::GetKeyDown(b->key) || (b->alternative != KeyCode::None && Input::GetKeyDown(b->alternative)));
}

}  // namespace engine
