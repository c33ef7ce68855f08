/*
 * Looks up rows in the fixed city and placement tables by walking them from the front, and applies
 * a placement row to an item's transform. It also puts diagnostics text into the log and, where
 * the scene has a line for it, on screen.
 */
#include "game/persistence/custom.h"

#include "engine/app/debug.h"
#include "engine/core/registry.h"
#include "engine/core/scene.h"

namespace game {

std::string Custom::CityName(Cities city) {
    for (const auto& c : AllCities)
        if (c.city == city) return std::string(c.english);
    return {};
}

// The result points into the caller's table, so it is valid only as long as that table is.
const Custom::UpgradePos* Custom::FindUpgradePos(std::span<const UpgradePos> table, std::string_view truck,
                                                 int item) {
    for (const auto& row : table)
        if (row.truck == truck && row.item == item) return &row;
    return nullptr;
}

bool Custom::PlaceItem(std::span<const UpgradePos> table, std::string_view truck, int item,
                       engine::Transform& itemTransform) {
    const UpgradePos* row = FindUpgradePos(table, truck, item);
    if (!row) return false;
    itemTransform.setLocalPosition(row->pos);
    itemTransform.setLocalRotation(engine::Quaternion::Euler(row->rot));
    itemTransform.setLocalScale(row->scale);
    return true;
}

void Custom::Debug(const std::string& s) {
    // Logged first, so the message is kept even when the scene has no debug line.
    engine::Debug::Log("[debug] {}", s);
    engine::GameObject* ui = engine::Scene::Find("UI");
    engine::Transform* line = ui ? ui->transform()->Find("debug") : nullptr;
    if (!line) return;
    line->gameObject()->SetActive(true);
    for (const auto& component : line->gameObject()->components()) engine::InvokeMethod(*component, "SetText", s);
}

}  // namespace game
