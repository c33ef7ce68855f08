#pragma once
// Scene files:
//   {"renderSettings": {"fog": true, "fogEndDistance": 800, ...},
//    "objects": [ objects, see object_builder.h ]}
#include <nlohmann/json.hpp>

#include <string>

#include "engine/core/scene.h"

namespace engine {

// Fills a scene that is not yet live and takes the file's render settings. On any content
// error nothing of the file stays in the scene and error names the file and object path.
bool LoadSceneFile(const std::string& file, const std::string& shown, Scene& scene, std::string& error);
// The same for a document already read (ParseJsonText).
bool LoadSceneJson(const nlohmann::json& doc, const std::string& shown, Scene& scene, std::string& error);

}  // namespace engine
