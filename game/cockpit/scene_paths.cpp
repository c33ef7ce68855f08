/*
 * Resolves slash-separated paths to scene objects by finding the root by name and walking down its
 * transform.
 */
#include "game/cockpit/scene_paths.h"

#include "engine/core/scene.h"

namespace game {

engine::GameObject* SceneObject(const std::string& path) {
    auto slash = path.find('/');
    engine::GameObject* root = engine::Scene::Find(path.substr(0, slash));
    // Without a slash the whole path is the root's name; returning here keeps npos + 1, which
    // wraps to 0, out of substr.
    if (!root || slash == std::string::npos) return root;
    return ChildAt(root, path.substr(slash + 1));
}

engine::GameObject* ChildAt(const engine::GameObject* root, const std::string& path) {
    if (!root) return nullptr;
    engine::Transform* t = root->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
}

void SetActiveAt(const engine::GameObject* root, const std::string& path, bool on) {
    if (engine::GameObject* g = ChildAt(root, path)) g->SetActive(on);
}

}  // namespace game
