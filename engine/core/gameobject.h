#pragma once
// A named object in a scene: tag, layer, active flag, a Transform and its components.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class Component;
class Transform;
class Scene;

class GameObject final : public Object {
public:
    // Creates an object in the active scene (or the given one), active, at the origin.
    static GameObject* Create(const std::string& name, Scene* scene = nullptr);

    ~GameObject() override;

    Transform* transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(const std::string& t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void setLayer(int l) { layer_ = l; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool on);

    // Destroy was asked for this object or one of its parents: it goes at the end of the
    // frame, and the scene lookups no longer find it.
    bool beingDestroyed() const;

    // The path from the scene root, "Map/Cities/Berlin".
    std::string path() const;

    template <class T>
    T* AddComponent();
    // Adds an already made component (used by loaders and cloning).
    Component* AddComponent(std::unique_ptr<Component> c);

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls a registered method of every component on this object by name.
    void SendMessage(const std::string& method) const;

    // Finds an active object by scene path, as the game's lookups expect.
    static GameObject* Find(const std::string& path);
    static GameObject* FindWithTag(const std::string& tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

private:
    friend class Scene;
    friend class Transform;
    friend class Cloner;
    friend class Runtime;
    GameObject() = default;
    static GameObject* createUnder(const std::string& name, Scene* scene);  // not yet active
    GameObject* parentObject() const;
    void refreshActive(bool parentActive);
    void collectChildrenComponents(std::vector<Component*>& out, bool includeInactive) const;
    Component* replaceTransform(std::unique_ptr<Component> t);

    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    std::size_t sceneIndex_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine

#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace engine {

template <class T>
T* GameObject::AddComponent() {
    static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
    return static_cast<T*>(AddComponent(std::make_unique<T>()));
}

template <class T>
T* GameObject::GetComponent() const {
    for (auto& c : components_)
        if (auto* t = componentAs<T>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (auto* t = componentAs<T>(c.get())) out.push_back(t);
    return out;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<Component*> all;
    collectChildrenComponents(all, includeInactive);
    std::vector<T*> out;
    for (auto* c : all)
        if (auto* t = componentAs<T>(c)) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    auto all = GetComponentsInChildren<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->parentObject())
        if (auto* c = g->GetComponent<T>()) return c;
    return nullptr;
}

}  // namespace engine
