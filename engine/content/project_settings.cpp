#include "engine/content/project_settings.h"

#include <filesystem>
#include <vector>

#include "engine/app/debug.h"
#include "engine/content/field_reader.h"
#include "engine/content/json_file.h"
#include "engine/core/layers.h"
#include "engine/render/quality_settings.h"
#include "engine/render/shader.h"

namespace engine {

namespace {

struct ProjectFile {
    struct LayerName {
        int layer = -1;
        std::string name;
        void Fields(FieldVisitor& v) {
            v("layer", layer);
            v("name", name);
        }
    };
    struct ShaderName {
        std::string name;
        std::string renderType = "Opaque";
        int renderQueue = 2000;
        void Fields(FieldVisitor& v) {
            v("name", name);
            v("renderType", renderType);
            v("renderQueue", renderQueue);
        }
    };
    std::vector<LayerName> layers;
    std::vector<ShaderName> shaders;
    std::vector<QualityLevel> qualityLevels;
    int defaultQualityLevel = -1;

    void Fields(FieldVisitor& v) {
        v("layers", layers);
        v("shaders", shaders);
        v("qualityLevels", qualityLevels);
        v("defaultQualityLevel", defaultQualityLevel);
    }
};

}  // namespace

void ReadProjectSettings(const std::string& dir) {
    std::string file = dir + "/project.json";
    if (!std::filesystem::is_regular_file(file)) return;
    nlohmann::json doc;
    std::string error;
    ProjectFile project;
    try {
        if (!ReadJsonFile(file, "project.json", doc, error)) throw ContentError(error);
        if (!doc.is_object()) throw ContentError("project.json: expects a record");
        FieldReader(doc, nullptr, "project.json").read(project);
    } catch (const ContentError& e) {
        Debug::LogError("Project settings skipped: {}", e.what());
        return;
    }
    for (auto& l : project.layers)
        if (l.name.empty() || !LayerMask::SetLayerName(l.layer, l.name))
            Debug::LogError("project.json: layer {} cannot be named '{}' (user layers are 8 to 31)", l.layer, l.name);
    for (auto& s : project.shaders)
        if (!s.name.empty()) Shader::Register(s.name, s.renderType, s.renderQueue);
    if (!project.qualityLevels.empty()) {
        int last = static_cast<int>(project.qualityLevels.size()) - 1;
        int start = project.defaultQualityLevel < 0 ? last : project.defaultQualityLevel;
        QualitySettings::setLevels(std::move(project.qualityLevels), start);
    }
}

}  // namespace engine
