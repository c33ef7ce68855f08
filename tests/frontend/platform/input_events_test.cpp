/*
 * Feeds hand-made SDL events to the input translator and checks the pointer, key and focus events
 * that come out. Each send() returns the output of one event alone, while the translator remembers
 * held buttons and fingers from one call to the next. The order of sends within a test therefore
 * matters: the same mouse motion is a hover or a move depending on what came before it. No window
 * is opened, because its size and pixel scale are passed in as numbers.
 */
#include "frontend/platform/input_events.h"

#include <gtest/gtest.h>

#include <SDL.h>

namespace {

using namespace frontend;

// The which argument names the mouse device; SDL_TOUCH_MOUSEID there marks a mouse event that SDL
// made from a touch.
SDL_Event mouseButton(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event mouseMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, not in pixels.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event windowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

class InputTranslation : public ::testing::Test {
protected:
    std::vector<InputEvent> send(const SDL_Event& e, float scale = 1) {
        std::vector<InputEvent> out;
        translator.translate(e, 800, 600, scale, out);
        return out;
    }
    // For events that must yield exactly one pointer event. An empty result is reported and a
    // default event returned, so the caller can go on without reading past the end.
    PointerEvent pointer(const SDL_Event& e, float scale = 1) {
        auto out = send(e, scale);
        EXPECT_EQ(out.size(), 1u);
        EXPECT_TRUE(!out.empty() && std::holds_alternative<PointerEvent>(out[0]));
        return out.empty() ? PointerEvent{} : std::get<PointerEvent>(out[0]);
    }
    InputTranslator translator;
};

TEST_F(InputTranslation, TheLeftMouseButtonIsTheFirstFinger) {
    PointerEvent hover = pointer(mouseMotion(10, 20));
    EXPECT_EQ(hover.phase, PointerPhase::Hover);
    PointerEvent down = pointer(mouseButton(true, 100, 50), 2);  // high-DPI: points to pixels
    EXPECT_EQ(down.phase, PointerPhase::Began);
    EXPECT_EQ(down.id, 0);
    EXPECT_FLOAT_EQ(down.x, 200);
    EXPECT_FLOAT_EQ(down.y, 100);
    // With the button held, motion is a move; after the release below, the same kind of event is a
    // hover again.
    EXPECT_EQ(pointer(mouseMotion(110, 50)).phase, PointerPhase::Moved);
    EXPECT_EQ(pointer(mouseButton(false, 110, 50)).phase, PointerPhase::Ended);
    EXPECT_EQ(pointer(mouseMotion(120, 50)).phase, PointerPhase::Hover);

    EXPECT_TRUE(send(mouseButton(true, 1, 1, SDL_BUTTON_RIGHT)).empty());
    // SDL's own mouse copy of a touch would count the finger twice.
    EXPECT_TRUE(send(mouseButton(true, 1, 1, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)).empty());
}

TEST_F(InputTranslation, FingersGetTheLowestFreeIdAndWindowPixels) {
    // In the 800 by 600 window, 0.5 and 0.25 become 400 and 150. Finger ids start at 1 because 0
    // belongs to the mouse, and SDL's own id of 9001 does not show through.
    PointerEvent a = pointer(finger(SDL_FINGERDOWN, 9001, 0.5f, 0.25f));
    EXPECT_EQ(a.id, 1);
    EXPECT_FLOAT_EQ(a.x, 400);
    EXPECT_FLOAT_EQ(a.y, 150);
    EXPECT_EQ(pointer(finger(SDL_FINGERDOWN, 42, 0, 0)).id, 2);
    EXPECT_EQ(pointer(finger(SDL_FINGERMOTION, 9001, 0.6f, 0.25f)).phase, PointerPhase::Moved);
    // The lifting event still carries id 1; the id becomes free only afterwards, so the next
    // finger down can take it while 42 keeps 2.
    EXPECT_EQ(pointer(finger(SDL_FINGERUP, 9001, 0.6f, 0.25f)).id, 1);
    EXPECT_EQ(pointer(finger(SDL_FINGERDOWN, 77, 0, 0)).id, 1);  // reused once free
    EXPECT_TRUE(send(finger(SDL_FINGERMOTION, 555, 0, 0)).empty());  // never seen going down
}

TEST_F(InputTranslation, LosingFocusCancelsHeldTouchesThenPauses) {
    send(mouseButton(true, 5, 5));
    send(finger(SDL_FINGERDOWN, 3, 0.1f, 0.1f));
    auto out = send(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    // One cancel for the mouse, one for the finger, then the focus event last, so held touches are
    // let go before the listener hears that focus is gone.
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(std::get<PointerEvent>(out[0]).phase, PointerPhase::Cancelled);
    EXPECT_EQ(std::get<PointerEvent>(out[1]).id, 1);
    EXPECT_FALSE(std::get<FocusEvent>(out[2]).focused);
    // No button-up was ever sent, yet motion is a hover: the cancel also cleared the translator's
    // record of the held button.
    EXPECT_EQ(pointer(mouseMotion(6, 6)).phase, PointerPhase::Hover);
    out = send(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    ASSERT_EQ(out.size(), 1u);
    EXPECT_TRUE(std::get<FocusEvent>(out[0]).focused);
}

TEST_F(InputTranslation, KeysAreNamedInLowerCase) {
    struct Case {
        SDL_Keycode key;
        const char* name;
    };
    for (Case c : {Case{SDLK_a, "a"}, {SDLK_SPACE, "space"}, {SDLK_LSHIFT, "left shift"}, {SDLK_F3, "f3"},
                   {SDLK_RETURN, "return"}, {SDLK_UP, "up"}, {SDLK_1, "1"}}) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        // Only the key code is filled in, so the name has to come from it and not from the
        // scancode. SDL's own names for these keys have capitals, such as "Left Shift".
        e.key.keysym.sym = c.key;
        auto out = send(e);
        ASSERT_EQ(out.size(), 1u);
        const auto& k = std::get<KeyEvent>(out[0]);
        EXPECT_EQ(k.key, c.name);
        EXPECT_TRUE(k.down);
    }
}

}  // namespace
