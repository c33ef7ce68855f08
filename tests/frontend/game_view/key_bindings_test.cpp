// The desktop key layout: SDL's key names reach the engine's codes, and the binding table
// the cockpit and the help overlay read is consistent.
#include <gtest/gtest.h>

#include <map>

#include "engine/input/key_bindings.h"
#include "frontend/game_view/key_names.h"

namespace {

using engine::KeyCode;
using namespace frontend;
using engine::findKeyBinding;
using engine::KeyBinding;
using engine::kKeyBindings;

TEST(KeyNames, SdlNamesBecomeEngineKeyCodes) {
    const std::pair<const char*, KeyCode> cases[] = {
        {"w", KeyCode::W},           {"z", KeyCode::Z},          {"0", KeyCode::Alpha0},
        {"up", KeyCode::UpArrow},    {"left", KeyCode::LeftArrow}, {"space", KeyCode::Space},
        {"escape", KeyCode::Escape}, {"f1", KeyCode::F1},         {"f11", KeyCode::F11},
        {"keypad 4", KeyCode::Keypad4}, {"left shift", KeyCode::LeftShift}, {".", KeyCode::Period},
        {"pagedown", KeyCode::PageDown}, {"", KeyCode::None},      {"world 1", KeyCode::None},
        {"W", KeyCode::None},  // SDL's names reach us in lower case; upper case is not a key name
    };
    for (const auto& [name, code] : cases) EXPECT_EQ(keyCodeFromName(name), code) << "'" << name << "'";
}

TEST(KeyNames, TheHelpWritesEachKeyAsItsKeyIsLabelled) {
    const std::pair<KeyCode, const char*> cases[] = {
        {KeyCode::Return, "Enter"},       {KeyCode::KeypadEnter, "小键盘 Enter"}, {KeyCode::Escape, "Esc"},
        {KeyCode::Space, "空格"},         {KeyCode::W, "W"},                     {KeyCode::F1, "F1"},
        {KeyCode::PageUp, "PgUp"},        {KeyCode::Period, "."},                {KeyCode::LeftShift, "左 Shift"},
        {KeyCode::Keypad4, "小键盘 4"},   {KeyCode::Backspace, "Backspace"},     {KeyCode::Tab, "Tab"},
    };
    for (const auto& [code, caption] : cases) EXPECT_EQ(keyCaption(code), caption) << int(code);
    // No key the window knows is shown by SDL's lower-case name ("return", "left shift").
    for (int k = 1; k < 320; ++k) {
        std::string caption = keyCaption(KeyCode(k));
        if (caption == "?") continue;
        EXPECT_FALSE(caption[0] >= 'a' && caption[0] <= 'z') << k << " shows as '" << caption << "'";
    }
}

TEST(KeyBindings, EveryKeyDoesOneThingAndEveryActionIsFound) {
    std::map<KeyCode, std::string_view> owner;
    for (const KeyBinding& b : kKeyBindings) {
        EXPECT_EQ(findKeyBinding(b.action), &b);
        EXPECT_FALSE(b.label.empty()) << b.action;
        EXPECT_NE(keyCaption(b.key), "?") << b.action;
        for (KeyCode k : {b.key, b.alternative}) {
            if (k == KeyCode::None) continue;
            auto [it, fresh] = owner.emplace(k, b.action);
            EXPECT_TRUE(fresh) << b.action << " and " << it->second << " share a key";
        }
    }
    // The window keeps these for itself.
    EXPECT_FALSE(owner.contains(KeyCode::F3));
    EXPECT_FALSE(owner.contains(KeyCode::F11));
    EXPECT_EQ(findKeyBinding("Throttle")->alternative, KeyCode::UpArrow);
    EXPECT_EQ(findKeyBinding("NoSuchAction"), nullptr);
}

}  // namespace
