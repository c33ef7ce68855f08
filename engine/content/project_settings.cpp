/*
 * Reads a content directory's project.json and hands its settings to the layer, physics, shader
 * and quality systems. The file is first read completely into a plain structure, so a malformed
 * file or a bad field is logged and changes nothing. After that the parts are applied one by one,
 * and a bad layer entry is logged without stopping the others. Layer names are set before the
 * collision matrix, which looks layers up by name. A directory without the file is left alone
 * silently.
 */
#include "engine/content/project_settings.h"

#include <filesystem>
#include <vector>

#include "engine/app/debug.h"
#include "engine/content/field_reader.h"
#include "engine/content/json_file.h"
#include "engine/core/layers.h"
#include "engine/physics/physics.h"
#include "engine/render/quality_settings.h"
#include "engine/render/shader.h"

namespace engine {

namespace {

// Keys missing from the file leave the initial values here in place, so these are the defaults.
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
    // A row of the layer collision matrix: the layers this one passes through.
    struct IgnoredLayers {
        std::string layer;
        std::vector<std::string> with;
        void Fields(FieldVisitor& v) {
            v("layer", layer);
            v("with", with);
        }
    };
    std::vector<LayerName> layers;
    std::vector<IgnoredLayers> ignoreLayerCollisions;
    std::vector<ShaderName> shaders;
    std::vector<QualityLevel> qualityLevels;
    // Negative means not given; the last level is then used.
    int defaultQualityLevel = -1;

    void Fields(FieldVisitor& v) {
        v("layers", layers);
        v("ignoreLayerCollisions", ignoreLayerCollisions);
        v("shaders", shaders);
        v("qualityLevels", qualityLevels);
        v("defaultQualityLevel", defaultQualityLevel);
    }
};

// The file's matrix replaces the one before it, so a content directory read again starts
// from what it says; without the key the matrix is left as it is.
void applyCollisionMatrix(const std::vector<ProjectFile::IgnoredLayers>& rows, bool given) {
    // A missing key and an empty list both give no rows, so the flag tells them apart: an empty
    // list clears the matrix.
    if (!given) return;
    // Starting b at a visits each pair once, including a layer with itself: 528 pairs for 32
    // layers.
    for (int a = 0; a < 32; ++a)
        for (int b = a; b < 32; ++b)
            if (Physics::GetIgnoreLayerCollision(a, b)) Physics::IgnoreLayerCollision(a, b, false);
    auto layerNamed = [](const std::string& name) {
        int l = LayerMask::NameToLayer(name);
        if (l < 0) Debug::LogError("project.json: ignoreLayerCollisions names the layer '{}', which has no number", name);
        return l;
    };
    for (const auto& row : rows) {
        int a = layerNamed(row.layer);
        // An unknown layer drops its whole row, while an unknown name inside "with" drops just
        // that pair.
        if (a < 0) continue;
        for (const std::string& other : row.with)
            if (int b = layerNamed(other); b >= 0) Physics::IgnoreLayerCollision(a, b, true);
    }
}

}  // namespace

void ReadProjectSettings(const std::string& dir) {
    std::string file = dir + "/project.json";
    if (!std::filesystem::is_regular_file(file)) return;
    nlohmann::json doc;
    std::string error;
    ProjectFile project;
    try {
        // Thrown so that unreadable files, wrong shapes and bad fields all end in the one handler
        // below.
        if (!ReadJsonFile(file, "project.json", doc, error)) throw ContentError(error);
        if (!doc.is_object()) throw ContentError("project.json: expects a record");
        // No scope is passed, as there are no scene objects to refer to here.
        FieldReader(doc, nullptr, "project.json").read(project);
    } catch (const ContentError& e) {
        Debug::LogError("Project settings skipped: {}", e.what());
        return;
    }
    for (auto& l : project.layers)
        if (l.name.empty() || !LayerMask::SetLayerName(l.layer, l.name))
            Debug::LogError("project.json: layer {} cannot be named '{}' (user layers are 8 to 31)", l.layer, l.name);
    applyCollisionMatrix(project.ignoreLayerCollisions, doc.contains("ignoreLayerCollisions"));
    for (auto& s : project.shaders)
        if (!s.name.empty()) Shader::Register(s.name, s.renderType, s.renderQueue);
    if (!project.qualityLevels.empty()) {
        int last = static_cast<int>(project.qualityLevels.size()) - 1;
        // Worked out before the list is moved away. With four levels and no default given, start
        // is 3.
        int start = project.defaultQualityLevel < 0 ? last : project.defaultQualityLevel;
        QualitySettings::setLevels(std::move(project.qualityLevels), start);
    }
}

}  // namespace engine
