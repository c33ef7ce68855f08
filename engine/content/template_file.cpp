#include "engine/content/template_file.h"

#include "engine/content/content_scope.h"
#include "engine/content/object_builder.h"
#include "engine/core/runtime.h"

namespace engine {

GameObject* BuildTemplate(const nlohmann::json& doc, const std::string& shown, const std::string& defaultName,
                          std::string& error) {
    ObjectBuilder builder(shown, *Runtime::current()->templates());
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
