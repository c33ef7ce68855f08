#pragma once
// The desktop's keyboard layout: one table of actions and their keys, read by the input
// bridge (gamepad buttons press the same keys), by the help overlay (F1) and by the
// cockpit, which binds its hold buttons to these actions. Only engine types, so game code
// may include it without the front-end.
#include <array>
#include <string_view>

#include "engine/input/key_code.h"

namespace frontend {

struct KeyBinding {
    std::string_view action;  // the name code looks the keys up by
    std::string_view label;   // what the help overlay shows
    engine::KeyCode key;
    engine::KeyCode alternative = engine::KeyCode::None;
};

inline constexpr std::array<KeyBinding, 19> kKeyBindings{{
    {"Throttle", "油门", engine::KeyCode::W, engine::KeyCode::UpArrow},
    {"Brake", "刹车 / 倒车", engine::KeyCode::S, engine::KeyCode::DownArrow},
    {"Left", "向左转", engine::KeyCode::A, engine::KeyCode::LeftArrow},
    {"Right", "向右转", engine::KeyCode::D, engine::KeyCode::RightArrow},
    {"Handbrake", "手刹", engine::KeyCode::Space},
    {"Retarder", "缓速器", engine::KeyCode::R},
    {"Horn", "喇叭", engine::KeyCode::H},
    {"IndicatorLeft", "左转向灯", engine::KeyCode::Z},
    {"IndicatorRight", "右转向灯", engine::KeyCode::X},
    {"Hazards", "双闪", engine::KeyCode::K},
    {"Lights", "车灯", engine::KeyCode::L},
    {"Cruise", "定速巡航", engine::KeyCode::C},
    {"Camera", "切换视角", engine::KeyCode::V},
    {"GearUp", "升挡", engine::KeyCode::Period, engine::KeyCode::PageUp},
    {"GearDown", "降挡", engine::KeyCode::Comma, engine::KeyCode::PageDown},
    {"TiltLeft", "倾斜向左（重力转向）", engine::KeyCode::Q},
    {"TiltRight", "倾斜向右（重力转向）", engine::KeyCode::E},
    {"Menu", "游戏菜单", engine::KeyCode::Escape},
    {"Help", "按键说明", engine::KeyCode::F1},
}};

// The binding of an action; null for a name the table does not have.
constexpr const KeyBinding* findKeyBinding(std::string_view action) {
    for (const KeyBinding& b : kKeyBindings)
        if (b.action == action) return &b;
    return nullptr;
}

}  // namespace frontend
