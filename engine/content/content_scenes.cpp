/*
 * Reads the build list and serves its scenes by index or by name. Open checks the whole list
 * first, so names_ holds only non-empty names without a slash. For a scene, prepare passes its
 * file and the resources folder to the read-ahead, build loads the file into the scene, and
 * finished drops the read-ahead.
 */
#include "engine/content/content_scenes.h"

#include <algorithm>

#include "engine/assets/resources.h"
#include "engine/content/json_file.h"
#include "engine/content/read_ahead.h"
#include "engine/content/scene_file.h"

namespace engine {

std::shared_ptr<ContentScenes> ContentScenes::Open(std::string& error) {
    // Reading the directory also applies its project file (layer names) before any scene.
    const std::string& dir = Resources::contentDirectory();
    nlohmann::json doc;
    if (!ReadJsonFile(dir + "/scenes.json", "scenes.json", doc, error)) return nullptr;
    // A document that is not a record takes end() and so shares the message for a missing list.
    auto list = doc.is_object() ? doc.find("scenes") : doc.end();
    if (list == doc.end() || !list->is_array()) {
        error = "scenes.json: expects {\"scenes\": [names]}";
        return nullptr;
    }
    auto source = std::make_shared<ContentScenes>();
    // The directory is fixed here; a later setContentDirectory does not move these scenes.
    source->dir_ = dir;
    for (auto& name : *list) {
        // The type is tested first, since get<std::string>() throws on anything but text. A slash
        // would make the name point into another folder.
        if (!name.is_string() || name.get<std::string>().empty() || name.get<std::string>().find('/') != std::string::npos) {
            error = "scenes.json: " + name.dump() + " is not a scene name";
            return nullptr;
        }
        source->names_.push_back(name.get<std::string>());
    }
    return source;
}

std::string ContentScenes::nameAt(int buildIndex) const {
    if (buildIndex < 0 || buildIndex >= sceneCount()) return "";
    return names_[static_cast<std::size_t>(buildIndex)];
}

int ContentScenes::indexOf(const std::string& name) const {
    // If a name is listed twice, the first index is returned.
    auto it = std::find(names_.begin(), names_.end(), name);
    return it == names_.end() ? -1 : static_cast<int>(it - names_.begin());
}

void ContentScenes::prepare(int buildIndex) {
    std::string shown = "scenes/" + nameAt(buildIndex) + ".json";
    ReadAhead::Scene(dir_ + "/" + shown, shown, dir_ + "/resources");
}

void ContentScenes::finished() { ReadAhead::Drop(); }

bool ContentScenes::build(Scene& scene, std::string& error) {
    // The file is found by the scene's name, not by an index, so the name must be one from the
    // list.
    std::string shown = "scenes/" + scene.name() + ".json";
    return LoadSceneFile(dir_ + "/" + shown, shown, scene, error);
}

}  // namespace engine
