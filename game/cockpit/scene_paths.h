#pragma once
// Scene objects by the fixed paths the cockpit shares with the scene content. A path finds
// its object whether it is active or not, as long as its first object is; a missing object
// reads null and a change to it does nothing.
#include <string>

#include "engine/core/gameobject.h"

namespace game {

// "UI/RepairGas": the active root object "UI", then its child "RepairGas", active or not.
engine::GameObject* SceneObject(const std::string& path);
// A child by relative path under root ("Sounds/Stick"); null when root is null.
engine::GameObject* ChildAt(const engine::GameObject* root, const std::string& path);
void SetActiveAt(const engine::GameObject* root, const std::string& path, bool on);

template <class T>
T* ComponentAt(const engine::GameObject* root, const std::string& path) {
    engine::GameObject* g = ChildAt(root, path);
    return g ? g->GetComponent<T>() : nullptr;
}
template <class T>
T* SceneComponent(const std::string& path) {
    engine::GameObject* g = SceneObject(path);
    return g ? g->GetComponent<T>() : nullptr;
}

}  // namespace game
