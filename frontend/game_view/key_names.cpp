/*
 * Translates in two directions: from SDL's lower-case key names to key codes, and from key codes
 * to the captions shown to the player. Both sides handle letters, digits, function keys and keypad
 * digits by arithmetic on the codes and leave the rest to a list. This relies on letters and
 * digits having their ASCII values and on the F keys and keypad digits being numbered in sequence.
 */
#include "frontend/game_view/key_names.h"

#include <array>
#include <utility>

namespace frontend {

namespace {

using engine::KeyCode;

// Holds the names the patterns in keyCodeFromName() do not catch, such as "f10", which is too long
// for the two-character rule. Some keys have two names: "altgr" and "right alt", "enter" and
// "return". The size must match the number of entries: a larger one would leave blank names at the
// end, which an empty name would match.
constexpr std::array<std::pair<std::string_view, KeyCode>, 37> kNamed{{
    {"backspace", KeyCode::Backspace}, {"tab", KeyCode::Tab}, {"return", KeyCode::Return},
    {"escape", KeyCode::Escape}, {"space", KeyCode::Space}, {",", KeyCode::Comma}, {"-", KeyCode::Minus},
    {".", KeyCode::Period}, {"/", KeyCode::Slash}, {"delete", KeyCode::Delete},
    {"keypad .", KeyCode::KeypadPeriod}, {"keypad /", KeyCode::KeypadDivide}, {"keypad *", KeyCode::KeypadMultiply},
    {"keypad -", KeyCode::KeypadMinus}, {"keypad +", KeyCode::KeypadPlus}, {"keypad enter", KeyCode::KeypadEnter},
    {"up", KeyCode::UpArrow}, {"down", KeyCode::DownArrow}, {"right", KeyCode::RightArrow},
    {"left", KeyCode::LeftArrow}, {"insert", KeyCode::Insert}, {"home", KeyCode::Home}, {"end", KeyCode::End},
    {"pageup", KeyCode::PageUp}, {"pagedown", KeyCode::PageDown}, {"right shift", KeyCode::RightShift},
    {"left shift", KeyCode::LeftShift}, {"right ctrl", KeyCode::RightControl}, {"left ctrl", KeyCode::LeftControl},
    {"right alt", KeyCode::RightAlt}, {"left alt", KeyCode::LeftAlt}, {"f10", KeyCode::F10},
    {"f11", KeyCode::F11}, {"f12", KeyCode::F12}, {"keypad 0", KeyCode::Keypad0}, {"altgr", KeyCode::RightAlt},
    {"enter", KeyCode::Return},
}};

}  // namespace

// Names are compared exactly, so "w" is found but "W" is not.
KeyCode keyCodeFromName(std::string_view name) {
    if (name.size() == 1) {
        char c = name[0];
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return static_cast<KeyCode>(c);
    }
    // "f4" is F1 + 3.
    if (name.size() == 2 && name[0] == 'f' && name[1] >= '1' && name[1] <= '9')
        return static_cast<KeyCode>(int(KeyCode::F1) + (name[1] - '1'));
    // "keypad 7" is Keypad0 + 7. "keypad ." is eight characters long too, but fails the digit test
    // and is found in the list.
    if (name.size() == 8 && name.rfind("keypad ", 0) == 0 && name[7] >= '0' && name[7] <= '9')
        return static_cast<KeyCode>(int(KeyCode::Keypad0) + (name[7] - '0'));
    for (const auto& [n, code] : kNamed)
        if (n == name) return code;
    return KeyCode::None;
}

// The checks by range come first and the switch takes single keys. A code neither covers is shown
// as "?", so a newly bound key may need a caption here.
std::string keyCaption(KeyCode key) {
    int k = static_cast<int>(key);
    // Only the caption is upper case: the code for Q is 'q', shown as "Q".
    if ((k >= 'a' && k <= 'z')) return std::string(1, char(k - 'a' + 'A'));
    if (k >= '0' && k <= '9') return std::string(1, char(k));
    // The third code after F1 gives 3 + 1, so "F4".
    if (k >= int(KeyCode::F1) && k <= int(KeyCode::F12)) return "F" + std::to_string(k - int(KeyCode::F1) + 1);
    if (k >= int(KeyCode::Keypad0) && k <= int(KeyCode::Keypad9)) return "小键盘 " + std::to_string(k - int(KeyCode::Keypad0));
    // What is printed on the key, not SDL's lower-case name for it.
    switch (key) {
        case KeyCode::Backspace: return "Backspace";
        case KeyCode::Tab: return "Tab";
        case KeyCode::Return: return "Enter";
        case KeyCode::Escape: return "Esc";
        case KeyCode::Space: return "空格";
        case KeyCode::Comma: return ",";
        case KeyCode::Minus: return "-";
        case KeyCode::Period: return ".";
        case KeyCode::Slash: return "/";
        case KeyCode::Delete: return "Delete";
        case KeyCode::KeypadPeriod: return "小键盘 .";
        case KeyCode::KeypadDivide: return "小键盘 /";
        case KeyCode::KeypadMultiply: return "小键盘 *";
        case KeyCode::KeypadMinus: return "小键盘 -";
        case KeyCode::KeypadPlus: return "小键盘 +";
        case KeyCode::KeypadEnter: return "小键盘 Enter";
        case KeyCode::UpArrow: return "↑";
        case KeyCode::DownArrow: return "↓";
        case KeyCode::RightArrow: return "→";
        case KeyCode::LeftArrow: return "←";
        case KeyCode::Insert: return "Insert";
        case KeyCode::Home: return "Home";
        case KeyCode::End: return "End";
        case KeyCode::PageUp: return "PgUp";
        case KeyCode::PageDown: return "PgDn";
        case KeyCode::RightShift: return "右 Shift";
        case KeyCode::LeftShift: return "左 Shift";
        case KeyCode::RightControl: return "右 Ctrl";
        case KeyCode::LeftControl: return "左 Ctrl";
        case KeyCode::RightAlt: return "右 Alt";
        case KeyCode::LeftAlt: return "左 Alt";
        default: return "?";
    }
}

}  // namespace frontend
