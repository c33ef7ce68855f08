#pragma once
// Asset files: a JSON record naming a registered asset type and its fields,
//   {"type": "Material", "shader": "Standard", "colors": [{"name": "_Color", "value": [1, 0, 0]}]}
#include <nlohmann/json.hpp>

#include <memory>
#include <string>

#include "engine/assets/asset.h"

namespace engine {

// An asset document is a record with a "type"; a template document is an object description.
bool IsAssetDocument(const nlohmann::json& doc);

// The asset described, or null with the reason (prefixed by shown) in error.
std::unique_ptr<Asset> BuildAsset(const nlohmann::json& doc, const std::string& shown, std::string& error);

}  // namespace engine
