/*
 * Passes window and gamepad events on to the engine's input state. Keyboard and pad both go
 * through one record of who holds which key, so a key is pressed with its first holder and
 * released with its last. Events change that record, the pointer and the stick as they arrive;
 * update() then ramps the keyboard tilt, reports the acceleration and moves the input method's
 * area when the focus changes. Each translated event also leaves behind the window mapping that
 * this last step uses.
 */
#include "frontend/game_view/input_bridge.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/app/debug.h"
#include "engine/input/input_state.h"
#include "engine/input/key_bindings.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "frontend/game_view/key_names.h"

namespace frontend {

namespace {

// Holder numbers: 0 is the keyboard, pad buttons are 1 + the button, and the axes start above
// SDL_CONTROLLER_BUTTON_MAX, so no two inputs share one.
constexpr int kKeyboard = 0;
// Between 0.2 and 0.45 the stick tilts without pressing a steering key; beyond 0.45 it does both.
constexpr float kStickDeadZone = 0.2f, kTriggerPressed = 0.25f, kStickSteer = 0.45f;
// The ramp runs in units of full tilt: from rest to the end takes 1 / 2.5 = 0.4 s, from one end to
// the other 0.8 s.
constexpr float kTiltPerSecond = 2.5f, kFullTilt = 0.6f;  // g at the end of the key's ramp

// The clamp is for the lowest value, -32768, which would come out just under -1.
float axisValue(Sint16 v) { return std::clamp(float(v) / 32767.0f, -1.0f, 1.0f); }

// These names are looked up in the key bindings, and holdAction() ignores one it cannot find, so a
// renamed action must be changed here too.
const char* buttonAction(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return "Horn";
        case SDL_CONTROLLER_BUTTON_B: return "Handbrake";
        case SDL_CONTROLLER_BUTTON_X: return "Camera";
        case SDL_CONTROLLER_BUTTON_Y: return "Lights";
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return "IndicatorLeft";
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return "IndicatorRight";
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return "GearUp";
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return "GearDown";
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return "Cruise";
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return "Retarder";
        case SDL_CONTROLLER_BUTTON_BACK: return "Hazards";
        case SDL_CONTROLLER_BUTTON_START: return "Menu";
        default: return nullptr;
    }
}

}  // namespace

InputBridge::InputBridge() {
    // Without gamepad support the game goes on with mouse, touch and keys.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        engine::Debug::LogWarning("No gamepad support: {}", SDL_GetError());
    auto& input = engine::InputState::current();
    input.simulateTouchesFromMouse = true;
    input.mousePresent = true;
    input.setAcceleration(acceleration());
    // SDL sends typed text and compositions only while text input is on.
    SDL_StartTextInput();
}

InputBridge::~InputBridge() {
    // The pads must be closed before their subsystem shuts down.
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
    SDL_StopTextInput();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Works on the action's main key, not its alternative. If W is down and the right trigger is
// pulled as well, letting go of the trigger leaves W held, because the keyboard is still in the
// set. Axis events that repeat the same state change nothing.
void InputBridge::holdAction(std::string_view action, int source, bool held) {
    const engine::KeyBinding* b = engine::findKeyBinding(action);
    if (!b) return;
    std::set<int>& by = holders_[b->key];
    bool wasHeld = !by.empty();
    if (held) by.insert(source);
    else by.erase(source);
    auto& input = engine::InputState::current();
    if (!wasHeld && !by.empty()) input.pressKey(b->key);
    else if (wasHeld && by.empty()) input.releaseKey(b->key);
}

// Holder numbers do not say which pad they came from, so the holds of every pad are dropped; keys
// the keyboard holds stay down.
void InputBridge::releaseGamepadKeys() {
    for (auto& [key, by] : holders_) {
        bool wasHeld = !by.empty();
        std::erase_if(by, [](int source) { return source != kKeyboard; });
        if (wasHeld && by.empty()) engine::InputState::current().releaseKey(key);
    }
}

void InputBridge::apply(const InputEvent& event, const ScreenMapping& mapping) {
    mapping_ = mapping;
    auto& input = engine::InputState::current();
    if (auto* p = std::get_if<PointerEvent>(&event)) {
        engine::Vector2 at = mapping.toScreen({p->x, p->y});
        // Pointer 0 drives the mouse, which the constructor set to simulate touches, so it must
        // not begin a touch of its own here. Moves and hovers only set the position.
        if (p->id == 0) {
            input.setMousePosition(at);
            if (p->phase == PointerPhase::Began) input.pressMouseButton(0);
            else if (p->phase == PointerPhase::Ended || p->phase == PointerPhase::Cancelled) input.releaseMouseButton(0);
            return;
        }
        switch (p->phase) {
            case PointerPhase::Began: input.beginTouch(p->id, at); break;
            case PointerPhase::Moved: input.moveTouch(p->id, at); break;
            case PointerPhase::Ended: input.endTouch(p->id); break;
            case PointerPhase::Cancelled: input.cancelTouch(p->id); break;
            case PointerPhase::Hover: break;
        }
    } else if (auto* k = std::get_if<KeyEvent>(&event)) {
        engine::KeyCode code = keyCodeFromName(k->key);
        if (code == engine::KeyCode::None || k->repeat) return;
        // Uses the key itself rather than an action, so alternative keys and keys without a
        // binding get through as well.
        std::set<int>& by = holders_[code];
        bool wasHeld = !by.empty();
        if (k->down) by.insert(kKeyboard);
        else by.erase(kKeyboard);
        if (!wasHeld && !by.empty()) input.pressKey(code);
        else if (wasHeld && by.empty()) input.releaseKey(code);
    } else if (auto* w = std::get_if<WheelEvent>(&event)) {
        input.scrollMouse({w->dx, w->dy});
    } else if (auto* t = std::get_if<TextEvent>(&event)) {
        // Committed text replaces the composition, so the unfinished text is cleared before
        // typing.
        input.setComposition("");
        input.typeText(t->utf8);
    } else if (auto* c = std::get_if<CompositionEvent>(&event)) {
        input.setComposition(c->utf8);
    }
}

void InputBridge::applyGamepad(const SDL_Event& e) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // In this event SDL gives a device index, but in the removal event an instance id.
            // Pads are therefore stored by the instance id asked from the opened joystick.
            if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
                pads_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
                engine::Debug::Log("Gamepad connected: {}", SDL_GameControllerName(pad));
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (auto it = pads_.find(e.cdevice.which); it != pads_.end()) {
                SDL_GameControllerClose(it->second);
                pads_.erase(it);
                releaseGamepadKeys();
                // No further axis event will centre the stick of a pad that is gone.
                stickX_ = 0;
            }
            break;
        case SDL_CONTROLLERAXISMOTION: {
            float v = axisValue(e.caxis.value);
            constexpr int kAxisSource = SDL_CONTROLLER_BUTTON_MAX + 1;
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
                // A reading of 0.15 counts as 0 and leaves the tilt to the keys.
                stickX_ = std::fabs(v) < kStickDeadZone ? 0 : v;
                holdAction("Left", kAxisSource, stickX_ < -kStickSteer);
                holdAction("Right", kAxisSource, stickX_ > kStickSteer);
            } else if (e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) {
                holdAction("Throttle", kAxisSource + 1, v > kTriggerPressed);
            } else if (e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT) {
                holdAction("Brake", kAxisSource + 2, v > kTriggerPressed);
            }
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (const char* action = buttonAction(e.cbutton.button))
                holdAction(action, 1 + e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        default: break;
    }
}

// Both tilt keys together cancel out, and letting go ramps back to 0 at the same rate. At 60
// frames a second a step is about 0.042, so full tilt takes 24 frames. Both tilt actions must be
// in the bindings, as their keys are read unchecked.
void InputBridge::update(float seconds) {
    const auto& input = engine::InputState::current();
    const engine::KeyBinding* left = engine::findKeyBinding("TiltLeft");
    const engine::KeyBinding* right = engine::findKeyBinding("TiltRight");
    float want = (input.key(right->key) ? 1.0f : 0.0f) - (input.key(left->key) ? 1.0f : 0.0f);
    float step = kTiltPerSecond * seconds;
    keyTilt_ += std::clamp(want - keyTilt_, -step, step);
    engine::InputState::current().setAcceleration(acceleration());
    followFocusedField();
}

void InputBridge::followFocusedField() {
    engine::InputField* field = engine::EventSystem::current().focusedInputField();
    // Runs each frame but acts only when the focus moves; losing the focus is remembered too, so
    // returning to the same field places the area again.
    if (field == imeField_.get()) return;
    imeField_ = field;
    auto* rect = field ? field->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return;
    // The input method opens its candidate list just below the field being typed in.
    const engine::Rect r = rect->screenRect();
    // Screen y grows upwards and window y downwards, so the window's top left comes from the
    // rectangle's yMax.
    const engine::Vector2 topLeft = mapping_.toWindow({r.x, r.yMax()}), bottomRight = mapping_.toWindow({r.xMax(), r.y});
    SDL_Rect area{int(topLeft.x), int(topLeft.y), int(bottomRight.x - topLeft.x), int(bottomRight.y - topLeft.y)};
    SDL_SetTextInputRect(&area);
}

// The stick wins over the keys whenever it is outside its dead zone. The vector has length 1: y is
// -0.3, whose square is the 0.09, and z takes what remains. At rest z is about -0.95, at full tilt
// x is 0.6 and z about -0.74.
engine::Vector3 InputBridge::acceleration() const {
    // Held in landscape, lying back a little: gravity mostly into the screen.
    float x = std::clamp(stickX_ != 0 ? stickX_ : keyTilt_, -1.0f, 1.0f) * kFullTilt;
    return {x, -0.3f, -std::sqrt(std::max(0.0f, 1 - x * x - 0.09f))};
}

}  // namespace frontend
