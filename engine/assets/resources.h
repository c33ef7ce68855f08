#pragma once
// Resources by path: templates ("Truck/Volvo") and assets ("Truck/Colors/Red") read from the
// content directory's "resources" folder, each loaded once and then cached for the runtime.
//
//   GameObject* truck = Instantiate(Resources::Load("Truck/" + name), parent);
//   Texture* paint = Resources::Load<Texture>("Truck/Colors/" + colour);  // null when absent
//
// A template lives in Runtime::templates(), a scene that is never live, so none of its
// components gets callbacks; Instantiate makes the live copy.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/runtime.h"

namespace engine {

class Resources : public Subsystem {
public:
    // The template at path, or null when there is none (a damaged file is logged).
    static GameObject* Load(const std::string& path);
    // A typed resource: an asset, the template (GameObject) or a component of its root.
    template <class T>
    static T* Load(const std::string& path);
    static Asset* LoadAsset(const std::string& path);

    // As above, with the reason in error when the resource exists but cannot be loaded
    // (error stays empty when there is simply no such resource).
    static GameObject* LoadTemplate(const std::string& path, std::string& error);
    static Asset* LoadAsset(const std::string& path, std::string& error);
    // Whether a template is there to load, without building it (a catalogue asks this of
    // every row when a menu opens; the one picked is built when it is used).
    static bool HasTemplate(const std::string& path);

    // Loaded assets are small and stay cached while the game runs; the requests are
    // counted so that the callers' memory housekeeping can be checked.
    static void UnloadUnusedAssets();
    static void UnloadAllAssetBundles(bool unloadAllLoadedObjects);
    static int unloadUnusedAssetsCount();
    static int unloadAllAssetBundlesCount();

    // Where content lives: LONGHAUL_CONTENT_DIR, else the source tree's "content" folder.
    static const std::string& contentDirectory();
    static void setContentDirectory(std::string dir);

    // Keeps an asset described inline in a content file alive as long as the runtime.
    static Asset* keep(std::unique_ptr<Asset> asset);
    // The templates loaded so far, by path.
    static std::vector<std::pair<std::string, GameObject*>> loadedTemplates();

    void onDestroyObject(Object* obj) override;

private:
    static Resources& self();
    static Sprite* LoadSprite(const std::string& path);
    // Logs why a resource failed, once per path: the game may ask every frame.
    static void report(const std::string& path, const std::string& error);
    std::vector<std::unique_ptr<Asset>>* loadEntry(const std::string& path, std::string& error);

    std::string dir_;
    bool projectRead_ = false;
    // One file may give several assets: a picture serves as a texture and as a sprite.
    std::map<std::string, std::vector<std::unique_ptr<Asset>>> assets_;
    std::map<std::string, Handle<GameObject>> templates_;
    std::set<std::string> loading_;
    std::set<std::string> reported_;
    std::vector<std::unique_ptr<Asset>> inline_;
    int unloadUnused_ = 0;
    int unloadBundles_ = 0;
};

template <class T>
T* Resources::Load(const std::string& path) {
    if constexpr (std::is_same_v<T, GameObject>) {
        return Load(path);
    } else if constexpr (std::is_base_of_v<Component, T>) {
        GameObject* root = Load(path);
        return root ? root->GetComponent<T>() : nullptr;
    } else if constexpr (std::is_same_v<T, Sprite>) {
        return LoadSprite(path);
    } else {
        static_assert(std::is_base_of_v<Asset, T>, "resources are templates, components or assets");
        return dynamic_cast<T*>(LoadAsset(path));
    }
}

}  // namespace engine
