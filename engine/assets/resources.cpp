/*
 * Finds templates and assets by resource path under the content folder and keeps what it has
 * loaded. A JSON document is built as a template or as an asset, depending on IsAssetDocument();
 * where there is no JSON, a picture file can serve as the asset. The loaders with an error
 * parameter hand the reason back, while those without one log it. All state hangs on the current
 * Runtime, and self() completes its set-up on first use.
 */
#include "engine/assets/resources.h"

#include <cstdlib>
#include <filesystem>

#include "engine/app/debug.h"
#include "engine/assets/image_file.h"
#include "engine/content/asset_file.h"
#include "engine/content/json_file.h"
#include "engine/content/project_settings.h"
#include "engine/content/template_file.h"

namespace engine {

namespace {

std::string defaultContentDirectory() {
    if (const char* env = std::getenv("LONGHAUL_CONTENT_DIR"); env && *env) return env;
    return std::string(LONGHAUL_SOURCE_DIR) + "/content";
}

// Resource paths are relative and stay inside the content folder.
bool validPath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.back() == '/') return false;
    std::size_t start = 0;
    // Checks the parts between slashes one by one: "Truck/Red" passes, "Truck//Red" fails on its
    // empty part and "Truck/../Red" on the dots.
    while (start <= path.size()) {
        std::size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return true;
}

std::string lastSegment(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Tried in this order, so a .png is taken before a .jpg of the same name.
const char* const pictureExtensions[] = {".png", ".jpg", ".jpeg", ".tga"};

}  // namespace

Resources& Resources::self() {
    Resources& r = Runtime::current()->ensureSubsystem<Resources>();
    if (r.dir_.empty()) r.dir_ = defaultContentDirectory();
    if (!r.projectRead_) {
        // Set before the reading starts, so that a call back into self() from there would not
        // begin it again.
        r.projectRead_ = true;
        ReadProjectSettings(r.dir_);
    }
    return r;
}

const std::string& Resources::contentDirectory() { return self().dir_; }

void Resources::setContentDirectory(std::string dir) {
    // Does not go through self(), which could first read the settings of the folder being
    // replaced. Templates and assets already cached stay.
    Resources& r = Runtime::current()->ensureSubsystem<Resources>();
    r.dir_ = std::move(dir);
    r.projectRead_ = false;
}

// A template with no file gives null without a log line, because LoadTemplate() leaves error empty
// for it.
GameObject* Resources::Load(const std::string& path) {
    std::string error;
    GameObject* root = LoadTemplate(path, error);
    report(path, error);
    return root;
}

void Resources::report(const std::string& path, const std::string& error) {
    // insert() succeeds only for a path not seen before, so a path is logged once, however often
    // or for whatever reason it fails.
    if (!error.empty() && self().reported_.insert(path).second)
        Debug::LogError("Resource '{}' could not be loaded: {}", path, error);
}

bool Resources::HasTemplate(const std::string& path) {
    Resources& r = self();
    if (!validPath(path)) return false;
    if (auto it = r.templates_.find(path); it != r.templates_.end() && it->second) return true;
    // The file is not opened, so true does not promise that LoadTemplate() will succeed.
    return std::filesystem::is_regular_file(r.dir_ + "/resources/" + path + ".json");
}

GameObject* Resources::LoadTemplate(const std::string& path, std::string& error) {
    Resources& r = self();
    error.clear();
    if (!validPath(path)) {
        error = "'" + path + "' is not a resource path";
        return nullptr;
    }
    if (auto it = r.templates_.find(path); it != r.templates_.end() && it->second) return it->second.get();
    // A path in loading_ is still being built further up the call stack. If A contains B and B
    // contains A, the second request for A ends here instead of recursing without end.
    if (r.loading_.count(path)) {
        error = "template '" + path + "' contains itself";
        return nullptr;
    }
    std::string shown = "resources/" + path + ".json";
    std::string file = r.dir_ + "/" + shown;
    // Null with an empty error means there is no such file, which callers can tell from a file
    // that is broken.
    if (!std::filesystem::is_regular_file(file)) return nullptr;
    nlohmann::json doc;
    if (!ReadJsonFile(file, shown, doc, error)) return nullptr;
    if (IsAssetDocument(doc)) {
        error = shown + ": is an asset, not a template";
        return nullptr;
    }
    r.loading_.insert(path);
    GameObject* root = BuildTemplate(doc, shown, lastSegment(path), error);
    // Removed after a failed build too, or the next attempt would be taken for a template that
    // contains itself.
    r.loading_.erase(path);
    // Failures are not cached, so a later call reads the file again.
    if (root) r.templates_[path] = root;
    return root;
}

// Returns the cache entry for a path: a list that starts out with the loaded asset and to which
// LoadSprite() may add a sprite. Null with an empty error means that neither a JSON file nor a
// picture was found.
std::vector<std::unique_ptr<Asset>>* Resources::loadEntry(const std::string& path, std::string& error) {
    error.clear();
    if (!validPath(path)) {
        error = "'" + path + "' is not a resource path";
        return nullptr;
    }
    if (auto it = assets_.find(path); it != assets_.end()) return &it->second;

    std::unique_ptr<Asset> asset;
    std::string base = dir_ + "/resources/" + path;
    if (std::filesystem::is_regular_file(base + ".json")) {
        std::string shown = "resources/" + path + ".json";
        nlohmann::json doc;
        if (!ReadJsonFile(base + ".json", shown, doc, error)) return nullptr;
        if (!IsAssetDocument(doc)) {
            error = shown + ": is a template, not an asset";
            return nullptr;
        }
        asset = BuildAsset(doc, shown, error);
    } else {
        for (const char* ext : pictureExtensions) {
            if (!std::filesystem::is_regular_file(base + ext)) continue;
            asset = ReadImageFile(base + ext, error);
            if (!asset) error = "resources/" + path + ext + ": " + error;
            // The first picture that exists decides the outcome, even if it cannot be decoded.
            break;
        }
    }
    if (!asset) return nullptr;
    asset->setName(lastSegment(path));
    asset->setResourcePath(path);
    // The entry is made only once there is an asset to put in it. An empty list left here by a
    // failed load would pass for a loaded path, and LoadAsset() calls front() on it.
    auto& entry = assets_[path];
    entry.push_back(std::move(asset));
    return &entry;
}

Asset* Resources::LoadAsset(const std::string& path, std::string& error) {
    auto* entry = self().loadEntry(path, error);
    return entry ? entry->front().get() : nullptr;
}

Asset* Resources::LoadAsset(const std::string& path) {
    std::string error;
    Asset* a = LoadAsset(path, error);
    report(path, error);
    return a;
}

Sprite* Resources::LoadSprite(const std::string& path) {
    std::string error;
    auto* entry = self().loadEntry(path, error);
    report(path, error);
    if (!entry) return nullptr;
    Texture* picture = nullptr;
    for (auto& a : *entry) {
        // A sprite in the list wins, whether it was loaded or made here by an earlier call, so
        // repeated calls give the same object.
        if (auto* s = dynamic_cast<Sprite*>(a.get())) return s;
        if (!picture) picture = dynamic_cast<Texture*>(a.get());
    }
    if (!picture) return nullptr;
    // A picture serves as a sprite covering all of it.
    auto sprite = std::make_unique<Sprite>();
    sprite->texture = picture;
    // A 256 by 128 picture gets the rect 0, 0, 256, 128.
    sprite->rect = Rect{0, 0, static_cast<float>(picture->width), static_cast<float>(picture->height)};
    sprite->setName(picture->name());
    sprite->setResourcePath(path);
    entry->push_back(std::move(sprite));
    return static_cast<Sprite*>(entry->back().get());
}

// The two unload calls only count how often they are made; they free nothing and the caches stay
// as they are.
void Resources::UnloadUnusedAssets() { ++self().unloadUnused_; }
void Resources::UnloadAllAssetBundles(bool /*unloadAllLoadedObjects*/) { ++self().unloadBundles_; }
int Resources::unloadUnusedAssetsCount() { return self().unloadUnused_; }
int Resources::unloadAllAssetBundlesCount() { return self().unloadBundles_; }

// Takes ownership of an asset that has no cache path. The returned pointer stays good as the list
// grows, since the list moves only the owning pointers and not the assets.
Asset* Resources::keep(std::unique_ptr<Asset> asset) {
    auto& list = self().inline_;
    list.push_back(std::move(asset));
    return list.back().get();
}

std::vector<std::pair<std::string, GameObject*>> Resources::loadedTemplates() {
    std::vector<std::pair<std::string, GameObject*>> out;
    // Entries whose template is gone are passed over.
    for (auto& [path, root] : self().templates_)
        if (root) out.emplace_back(path, root.get());
    return out;
}

void Resources::onDestroyObject(Object* obj) {
    // A destroyed asset is freed by the runtime: forget it without freeing it twice.
    if (!dynamic_cast<Asset*>(obj)) return;
    auto forget = [obj](std::vector<std::unique_ptr<Asset>>& list) {
        for (auto it = list.begin(); it != list.end(); ++it)
            if (it->get() == obj) {
                (void)it->release();
                // The pointer was released just before, so erasing it deletes nothing. The erase
                // also invalidates the iterator, which is why the search returns at once.
                list.erase(it);
                return true;
            }
        return false;
    };
    if (forget(inline_)) return;
    for (auto it = assets_.begin(); it != assets_.end(); ++it)
        if (forget(it->second)) {
            // An emptied list must go as well, or loadEntry() would hand it out as loaded. With
            // the entry gone, the next request reads the file again.
            if (it->second.empty()) assets_.erase(it);
            return;
        }
}

}  // namespace engine
