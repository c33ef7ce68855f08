#include "packages/vehicle/keyboard_input.h"

#include <array>

namespace vehicle {

namespace {
std::array<bool, static_cast<int>(DriveKey::Count)>& keys() {
    static std::array<bool, static_cast<int>(DriveKey::Count)> held{};
    return held;
}
}  // namespace

bool KeyboardInput::held(DriveKey key) { return keys()[static_cast<std::size_t>(key)]; }
void KeyboardInput::set(DriveKey key, bool down) { keys()[static_cast<std::size_t>(key)] = down; }
void KeyboardInput::ReleaseAll() { keys().fill(false); }

}  // namespace vehicle
