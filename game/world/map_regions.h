#pragma once
// The regions of the map: the children of "Map" other than the city zones ("Cities") and
// the load triggers ("LoadMap"). Each region has its own ground, roads and grass.
#include <vector>

#include "engine/core/gameobject.h"

namespace game {

// Empty when the scene has no active "Map".
std::vector<engine::Transform*> MapRegions();

}  // namespace game
