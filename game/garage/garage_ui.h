#pragma once
// Small helpers of the garage pages: texts, switches and one-action buttons on children
// found by relative path. A missing child is skipped, as the scene content may leave a
// control out.
#include <functional>
#include <string>

#include "engine/core/gameobject.h"

namespace game::garage {

void SetText(const engine::GameObject* root, const std::string& path, const std::string& text);
// The button's click does exactly this from now on (nothing when action is empty).
void SetOnlyAction(const engine::GameObject* root, const std::string& path, std::function<void()> action);
void SetInteractable(const engine::GameObject* root, const std::string& path, bool on);
void DestroyChildren(engine::GameObject* parent, const std::string& keep = "");
// A price label's number: the trimmed text without ",", ".", "$" and "€" ("€ 1.500" is
// 1500); 0 and a log line when what is left is no number.
float ParsePrice(const std::string& label);

}  // namespace game::garage
