#pragma once
// The project file "project.json" of the content directory: the names of the user layers,
// the layer collision matrix (which layers pass through each other: no contacts and no
// trigger reports between them), shaders the content names beyond the built-in ones, and
// the quality level table.
//   {"layers": [{"layer": 8, "name": "PlayerTruck"}],
//    "ignoreLayerCollisions": [{"layer": "Traffic", "with": ["Traffic", "Zones"]}],
//    "shaders": [{"name": "Custom/Navigation", "renderType": "Opaque", "renderQueue": 2000}],
//    "qualityLevels": [{"name": "Low", "antiAliasing": 0, "shadows": 0}, ...],
//    "defaultQualityLevel": 2}
#include <string>

namespace engine {

// Applies the project file of a content directory to the current runtime; a missing file
// changes nothing and a damaged one is reported and skipped.
void ReadProjectSettings(const std::string& contentDirectory);

}  // namespace engine
