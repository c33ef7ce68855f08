/*
 * Translates SDL events one at a time into the game's own input events, appending them to the
 * caller's list. The translator remembers the mouse button, the last mouse position and the number
 * given to each finger, because later events and a loss of focus depend on them. Events therefore
 * have to arrive in order and go through the same translator.
 */
#include "frontend/platform/input_events.h"

#include <SDL_keyboard.h>
#include <SDL_touch.h>

#include <algorithm>
#include <cctype>

namespace frontend {

namespace {

// Built in place: moving a temporary variant that holds strings trips a false
// maybe-uninitialized warning in g++ 12.
template <class Event>
void emit(std::vector<InputEvent>& out, Event e) {
    out.emplace_back(std::in_place_type<Event>, std::move(e));
}

}  // namespace

std::string keyName(SDL_Keycode key) {
    std::string name = SDL_GetKeyName(key);
    // Going through unsigned char matters for names with non-ASCII bytes: tolower is undefined for
    // negative values other than EOF.
    for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

int InputTranslator::newFingerId() const {
    // With fingers 1 and 3 held, the next one gets 2; with none held it gets 1.
    int id = 1;  // the lowest free one, as a phone numbers its touches
    while (std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& f) { return f.second == id; })) ++id;
    return id;
}

void InputTranslator::translate(const SDL_Event& e, int pixelWidth, int pixelHeight, float pixelScale,
                                std::vector<InputEvent>& out) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL can also report a touch as a mouse event; taking both would deliver the same
            // press twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
            mouseDown_ = e.type == SDL_MOUSEBUTTONDOWN;
            mouseX_ = float(e.button.x) * pixelScale;
            mouseY_ = float(e.button.y) * pixelScale;
            emit(out, PointerEvent{mouseDown_ ? PointerPhase::Began : PointerPhase::Ended, 0, mouseX_, mouseY_});
            return;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            mouseX_ = float(e.motion.x) * pixelScale;
            mouseY_ = float(e.motion.y) * pixelScale;
            emit(out, PointerEvent{mouseDown_ ? PointerPhase::Moved : PointerPhase::Hover, 0, mouseX_, mouseY_});
            return;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            auto it = fingers_.find(e.tfinger.fingerId);
            // A second press from a finger already in the map keeps its number.
            if (e.type == SDL_FINGERDOWN && it == fingers_.end())
                it = fingers_.emplace(e.tfinger.fingerId, newFingerId()).first;
            if (it == fingers_.end()) return;  // a finger that went down before we looked
            PointerPhase phase = e.type == SDL_FINGERDOWN ? PointerPhase::Began
                                 : e.type == SDL_FINGERUP ? PointerPhase::Ended
                                                          : PointerPhase::Moved;
            // SDL gives touch positions as fractions of the window, so 0.5 across 1280 pixels is
            // 640; pixelScale plays no part here.
            emit(out, PointerEvent{phase, it->second, e.tfinger.x * float(pixelWidth),
                                       e.tfinger.y * float(pixelHeight)});
            // Erased after the event is built, since that reads the number through it. The number
            // is then free for the next touch.
            if (e.type == SDL_FINGERUP) fingers_.erase(it);
            return;
        }
        case SDL_MOUSEWHEEL: {
            // A flipped wheel reports reversed signs, so both axes are turned back to the usual
            // direction.
            float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            emit(out, WheelEvent{e.wheel.preciseX * flip, e.wheel.preciseY * flip});
            return;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            emit(out, KeyEvent{keyName(e.key.keysym.sym), e.type == SDL_KEYDOWN, e.key.repeat != 0});
            return;
        case SDL_TEXTINPUT: emit(out, TextEvent{e.text.text}); return;
        case SDL_TEXTEDITING: emit(out, CompositionEvent{e.edit.text}); return;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                // Touches in progress are cancelled: their release goes to another window.
                if (mouseDown_) emit(out, PointerEvent{PointerPhase::Cancelled, 0, mouseX_, mouseY_});
                // Only the numbers of fingers are kept, not their positions, so 0, 0 here is no
                // real place and receivers should match by id.
                for (const auto& [finger, id] : fingers_) emit(out, PointerEvent{PointerPhase::Cancelled, id, 0, 0});
                mouseDown_ = false;
                // Later motion or release of these fingers finds no entry and is dropped until
                // they press again.
                fingers_.clear();
                emit(out, FocusEvent{false});
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                emit(out, FocusEvent{true});
            }
            return;
        default: return;
    }
}

}  // namespace frontend
