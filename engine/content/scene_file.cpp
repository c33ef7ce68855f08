/*
 * Turns a scene document into objects in two passes: all objects are built first, then their
 * fields are set with the whole scene in scope. A content error in either pass is caught in one
 * place, which destroys the roots built so far and reports the text.
 */
#include "engine/content/scene_file.h"

#include "engine/content/content_scope.h"
#include "engine/content/json_file.h"
#include "engine/content/object_builder.h"
#include "engine/content/read_ahead.h"
#include "engine/render/render_settings.h"

namespace engine {

bool LoadSceneFile(const std::string& file, const std::string& shown, Scene& scene, std::string& error) {
    nlohmann::json doc;
    if (!ReadJsonFile(file, shown, doc, error)) return false;
    bool built = LoadSceneJson(doc, shown, scene, error);
    ReadAhead::Discard(std::move(doc));  // a big scene's document takes a while to free
    return built;
}

bool LoadSceneJson(const nlohmann::json& doc, const std::string& shown, Scene& scene, std::string& error) {
    ObjectBuilder builder(shown, scene);
    try {
        if (!doc.is_object()) throw ContentError(shown + ": a scene is a record with \"objects\"");
        // Unknown keys are refused before anything is built.
        for (auto it = doc.begin(); it != doc.end(); ++it)
            if (it.key() != "objects" && it.key() != "renderSettings")
                throw ContentError(shown + ": unknown key '" + it.key() + "'");
        auto objects = doc.find("objects");
        if (objects != doc.end()) {
            if (!objects->is_array()) throw ContentError(shown + ": \"objects\" expects a list");
            for (auto& desc : *objects) builder.build(desc, nullptr);
        }
        SceneScope scope(scene);
        // Set only now, so that a field can refer to an object further down the list.
        builder.setFields(scope);
        RenderSettings::Values lighting;
        if (auto rs = doc.find("renderSettings"); rs != doc.end()) {
            if (!rs->is_object()) throw ContentError(shown + ": \"renderSettings\" expects a record");
            FieldReader(*rs, &scope, shown + ": renderSettings").read(lighting);
        }
        // Comes last, so a failed load leaves the current settings alone. A file without
        // "renderSettings" puts default values in place.
        RenderSettings::replace(lighting);
    } catch (const ContentError& e) {
        error = e.what();
        DestroyBuilt(builder.roots());
        return false;
    }
    return true;
}

}  // namespace engine
