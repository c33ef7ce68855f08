/*
 * Maps each driving action to the keys that hold it, asking the engine's input afresh on every
 * call and keeping no state. A value outside the enum counts as not held.
 */
#include "packages/vehicle/keyboard_input.h"

#include "engine/input/input.h"

namespace vehicle {

bool DriveKeyHeld(DriveKey key) {
    using engine::Input;
    using engine::KeyCode;
    switch (key) {
    case DriveKey::Throttle: return Input::GetKey(KeyCode::W) || Input::GetKey(KeyCode::UpArrow);
    case DriveKey::Brake: return Input::GetKey(KeyCode::S) || Input::GetKey(KeyCode::DownArrow);
    case DriveKey::Left: return Input::GetKey(KeyCode::A) || Input::GetKey(KeyCode::LeftArrow);
    case DriveKey::Right: return Input::GetKey(KeyCode::D) || Input::GetKey(KeyCode::RightArrow);
    case DriveKey::Handbrake: return Input::GetKey(KeyCode::Space);
    }
    return false;
}

}  // namespace vehicle
