/*
 * The page helpers look up a child or its component, change it if it is there and otherwise do
 * nothing, so callers need no checks of their own. ParsePrice stands apart: it works on text alone
 * and reports bad input with a warning and a price of 0.
 */
#include "game/garage/garage_ui.h"

#include <charconv>

#include "engine/app/debug.h"
#include "engine/core/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/cockpit/scene_paths.h"

namespace game::garage {

void SetText(const engine::GameObject* root, const std::string& path, const std::string& text) {
    if (auto* label = ComponentAt<engine::Text>(root, path)) label->SetText(text);
}

// An empty path means the root itself, and a null root is ignored. Old listeners are removed
// first, so binding a button again replaces its action instead of adding a second one.
void SetOnlyAction(const engine::GameObject* root, const std::string& path, std::function<void()> action) {
    engine::GameObject* g = path.empty() ? const_cast<engine::GameObject*>(root) : ChildAt(root, path);
    auto* button = g ? g->GetComponent<engine::Button>() : nullptr;
    if (!button) return;
    button->onClick.RemoveAllListeners();
    if (action) button->onClick.AddListener(std::move(action));
}

void SetInteractable(const engine::GameObject* root, const std::string& path, bool on) {
    if (auto* button = ComponentAt<engine::Button>(root, path)) button->interactable = on;
}

void DestroyChildren(engine::GameObject* parent, const std::string& keep) {
    if (!parent) return;
    // Taken before the loop, since detaching changes the parent's children.
    auto children = parent->transform()->children();
    for (engine::Transform* c : children) {
        if (!keep.empty() && c->gameObject()->name() == keep) continue;
        // Off the page at once; the object itself goes at the end of the frame.
        c->gameObject()->SetActive(false);
        // SetList refills the same parent in the same frame with cards of the same names;
        // detaching keeps a lookup by name from finding the old card.
        c->SetParent(nullptr);
        engine::Destroy(c->gameObject());
    }
}

// Both "." and "," count as grouping marks, so "$2,750" is 2750 but "12.50" becomes 1250.
float ParsePrice(const std::string& label) {
    std::string digits;
    for (std::size_t i = 0; i < label.size();) {
        // The euro sign takes three bytes in UTF-8, so it is matched and skipped as a unit.
        if (label.compare(i, 3, "€") == 0) {
            i += 3;
            continue;
        }
        char c = label[i++];
        if (c != ',' && c != '.' && c != '$') digits += c;
    }
    // from_chars does not skip leading blanks, such as the one left by "€ 1.500".
    const auto first = digits.find_first_not_of(" \t\r\n");
    const auto last = digits.find_last_not_of(" \t\r\n");
    digits = first == std::string::npos ? "" : digits.substr(first, last - first + 1);
    float value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The number must reach the end of the text: "1500 EUR" stops early and is priced 0.
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) {
        engine::Debug::LogWarning("The price label '{}' reads as no number; the item is priced 0", label);
        return 0;
    }
    return value;
}

}  // namespace game::garage
