#include "engine/content/asset_file.h"

#include "engine/content/field_reader.h"
#include "engine/core/registry.h"

namespace engine {

bool IsAssetDocument(const nlohmann::json& doc) { return doc.is_object() && doc.contains("type"); }

std::unique_ptr<Asset> BuildAsset(const nlohmann::json& doc, const std::string& shown, std::string& error) {
    auto type = doc.is_object() ? doc.find("type") : doc.end();
    if (type == doc.end() || !type->is_string()) {
        error = shown + ": an asset names its \"type\"";
        return nullptr;
    }
    std::string name = type->get<std::string>();
    const AssetType* t = AssetRegistry::instance().find(name);
    if (!t) {
        error = shown + ": unknown asset type '" + name + "'";
        return nullptr;
    }
    std::unique_ptr<Asset> asset = t->create();
    try {
        FieldReader(doc, nullptr, shown + ": " + name).read(*asset);
    } catch (const ContentError& e) {
        error = e.what();
        return nullptr;
    }
    try {
        asset->OnLoaded();
    } catch (const ContentError& e) {
        error = shown + ": " + name + ": " + e.what();
        return nullptr;
    }
    return asset;
}

}  // namespace engine
