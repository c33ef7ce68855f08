#pragma once
// The desktop's keyboard layout: one table of actions and their keys, read by the window's
// input bridge (gamepad buttons press the same keys), by its help overlay (F1) and by the
// on-screen controls, whose buttons name the action that presses them.
#include <array>
#include <string_view>

#include "engine/input/key_code.h"

namespace engine {

struct KeyBinding {
    std::string_view action;  // the name code looks the keys up by
    std::string_view label;   // what the help overlay shows
    KeyCode key;
    KeyCode alternative = KeyCode::None;
};

inline constexpr std::array<KeyBinding, 20> kKeyBindings{{
    {"StartEngine", "启动引擎", KeyCode::Return},
    {"Throttle", "油门", KeyCode::W, KeyCode::UpArrow},
    {"Brake", "刹车 / 倒车", KeyCode::S, KeyCode::DownArrow},
    {"Left", "向左转", KeyCode::A, KeyCode::LeftArrow},
    {"Right", "向右转", KeyCode::D, KeyCode::RightArrow},
    {"Handbrake", "手刹", KeyCode::Space},
    {"Retarder", "缓速器", KeyCode::R},
    {"Horn", "喇叭", KeyCode::H},
    {"IndicatorLeft", "左转向灯", KeyCode::Z},
    {"IndicatorRight", "右转向灯", KeyCode::X},
    {"Hazards", "双闪", KeyCode::K},
    {"Lights", "车灯", KeyCode::L},
    {"Cruise", "定速巡航", KeyCode::C},
    {"Camera", "切换视角", KeyCode::V},
    {"GearUp", "升挡", KeyCode::Period, KeyCode::PageUp},
    {"GearDown", "降挡", KeyCode::Comma, KeyCode::PageDown},
    {"TiltLeft", "倾斜向左（重力转向）", KeyCode::Q},
    {"TiltRight", "倾斜向右（重力转向）", KeyCode::E},
    {"Menu", "游戏菜单", KeyCode::Escape},
    {"Help", "按键说明", KeyCode::F1},
}};

// The binding of an action; null for a name the table does not have.
constexpr const KeyBinding* findKeyBinding(std::string_view action) {
    for (const KeyBinding& b : kKeyBindings)
        if (b.action == action) return &b;
    return nullptr;
}

// Held now: either key of the action.
bool KeyBindingHeld(std::string_view action);
// Pressed this frame.
bool KeyBindingDown(std::string_view action);

}  // namespace engine
