#pragma once
// How paths in a content file find objects. In a scene file a path starts at the scene's
// roots ("UI/DashBoard"; a leading "/" changes nothing). In a template file a path starts
// below the template's root ("Chassis/Body"); an absolute path names the root first
// ("/Volvo/Chassis/Body", "/Volvo" for the root itself).
#include "engine/content/field_reader.h"
#include "engine/core/scene.h"

namespace engine {

class SceneScope final : public ContentScope {
public:
    explicit SceneScope(const Scene& scene) : scene_(scene) {}
    GameObject* findObject(const std::string& path) const override;

private:
    const Scene& scene_;
};

class TemplateScope final : public ContentScope {
public:
    explicit TemplateScope(GameObject* root) : root_(root) {}
    GameObject* findObject(const std::string& path) const override;

private:
    GameObject* root_;
};

}  // namespace engine
