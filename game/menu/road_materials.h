#pragma once
// The road surface materials that the weather keeps (WeatherTs.RoadMaterials on
// "Assets/Weather"), read by field name so the presets work in a scene without weather.
#include <vector>

#include "engine/render/material.h"

namespace game {

// Empty when there is no weather controller in the scene.
std::vector<engine::Material*> RoadMaterials();

}  // namespace game
