/*
 * Finds the object that a content path names, starting at a scene's roots or at one template's
 * root.
 */
#include "engine/content/content_scope.h"

namespace engine {

GameObject* SceneScope::findObject(const std::string& path) const {
    return scene_.FindInScene(!path.empty() && path[0] == '/' ? path.substr(1) : path);
}

GameObject* TemplateScope::findObject(const std::string& path) const {
    if (path.empty() || path[0] != '/') {
        Transform* t = root_->transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    }
    std::size_t slash = path.find('/', 1);
    // In "/Volvo/Chassis" the second slash is at 6, so 5 characters from 1 give "Volvo"; the rest,
    // "Chassis", is then searched below the root.
    if (path.substr(1, slash == std::string::npos ? std::string::npos : slash - 1) != root_->name()) return nullptr;
    if (slash == std::string::npos || slash + 1 == path.size()) return root_;
    return TemplateScope(root_).findObject(path.substr(slash + 1));
}

}  // namespace engine
