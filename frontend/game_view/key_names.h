#pragma once
// SDL's key names ("w", "up", "left shift", "keypad 4") as the engine's key codes, and the
// key codes as the help overlay writes them.
#include <string>
#include <string_view>

#include "engine/input/key_code.h"

namespace frontend {

// KeyCode::None for a key the game has no code for.
engine::KeyCode keyCodeFromName(std::string_view sdlName);
std::string keyCaption(engine::KeyCode key);

}  // namespace frontend
