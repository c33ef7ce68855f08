#pragma once
// Asset files: a record of one key, a registered asset type, holding the asset's fields,
//   {"Material": {"shader": "Standard", "colors": [{"name": "_Color", "value": [1, 0, 0]}]}}
// The same form describes an asset in place of a reference.
#include <nlohmann/json.hpp>

#include <memory>
#include <string>

#include "engine/assets/asset.h"

namespace engine {

// An asset document is a record of one capitalised key (a type name); object descriptions
// have lower-case keys only.
bool IsAssetDocument(const nlohmann::json& doc);

// The asset described, or null with the reason (prefixed by shown) in error.
std::unique_ptr<Asset> BuildAsset(const nlohmann::json& doc, const std::string& shown, std::string& error);

}  // namespace engine
