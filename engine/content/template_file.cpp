/*
 * Builds a template's object tree from its document, then sets the fields with that tree as their
 * scope; a content error destroys the tree again. The template's path stays on the list of
 * templates being built while this runs.
 */
#include "engine/content/template_file.h"

#include "engine/content/content_scope.h"
#include "engine/content/object_builder.h"
#include "engine/core/runtime.h"

namespace engine {

GameObject* BuildTemplate(const nlohmann::json& doc, const std::string& shown, const std::string& defaultName,
                          std::string& error) {
    ObjectBuilder builder(shown, *Runtime::current()->templates());
    std::string path = shown;
    // "resources/ui/Panel.json" becomes "ui/Panel".
    if (path.rfind("resources/", 0) == 0) path = path.substr(10);
    if (path.size() > 5 && path.ends_with(".json")) path.resize(path.size() - 5);
    auto& building = TemplatesBeingBuilt();
    building.push_back(path);
    // Takes the path off the list on every way out, exceptions included.
    struct Done {
        std::vector<std::string>& b;
        ~Done() { b.pop_back(); }
    } done{building};
    try {
        GameObject* root = builder.build(doc, nullptr, defaultName);
        builder.setFields(TemplateScope(root));
        return root;
    } catch (const ContentError& e) {
        error = e.what();
        DestroyBuilt(builder.roots());
        return nullptr;
    }
}

}  // namespace engine
