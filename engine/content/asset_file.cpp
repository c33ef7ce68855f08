/*
 * Turns a one-key record into an asset: the key picks the registered type, a FieldReader fills the
 * new object, and OnLoaded then completes it.
 */
#include "engine/content/asset_file.h"

#include <cctype>

#include "engine/content/field_reader.h"
#include "engine/core/registry.h"

namespace engine {

bool IsAssetDocument(const nlohmann::json& doc) {
    // The size is checked before begin(), since an empty record has no key to read. The capital
    // tells {"Material": {}} from a reference such as {"path": "UI"}.
    return doc.is_object() && doc.size() == 1 && std::isupper(static_cast<unsigned char>(doc.begin().key()[0]));
}

std::unique_ptr<Asset> BuildAsset(const nlohmann::json& doc, const std::string& shown, std::string& error) {
    if (!IsAssetDocument(doc)) {
        error = shown + ": an asset is a record of one key, its type: {\"Material\": {fields}}";
        return nullptr;
    }
    std::string name = doc.begin().key();
    const nlohmann::json& fields = doc.begin().value();
    const AssetType* t = AssetRegistry::instance().find(name);
    if (!t) {
        error = shown + ": unknown asset type '" + name + "'";
        return nullptr;
    }
    if (!fields.is_object()) {
        error = shown + ": " + name + ": expects a record of fields";
        return nullptr;
    }
    std::unique_ptr<Asset> asset = t->create();
    try {
        // The scope is null because an asset file has no objects to refer to. Messages from here
        // already start with shown and the type name; those from OnLoaded get that prefix below.
        FieldReader(fields, nullptr, shown + ": " + name).read(*asset);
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
