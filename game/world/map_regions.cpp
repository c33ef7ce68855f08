/*
 * Filters the direct children of "Map" by name alone and keeps their order, so any other child
 * placed there counts as a region.
 */
#include "game/world/map_regions.h"

#include "engine/core/scene.h"

namespace game {

std::vector<engine::Transform*> MapRegions() {
    std::vector<engine::Transform*> regions;
    engine::GameObject* map = engine::Scene::Find("Map");
    if (!map) return regions;
    for (engine::Transform* child : map->transform()->children()) {
        const std::string& name = child->gameObject()->name();
        if (name != "Cities" && name != "LoadMap") regions.push_back(child);
    }
    return regions;
}

}  // namespace game
