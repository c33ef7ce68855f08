#pragma once
// A loaded scene owns its objects. The static finders search every live scene, as the
// game's lookups by path, tag and type expect; templates live in a scene that is never live.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/gameobject.h"

namespace engine {

class Scene {
public:
    Scene(std::string name, int buildIndex, bool live);
    ~Scene();
    Scene(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    // A live scene runs lifecycle callbacks; the template store and a scene being built do not.
    bool live() const { return live_; }

    std::vector<GameObject*> rootObjects() const;
    std::size_t objectCount() const { return objects_.size(); }
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    // Object by path in this scene, active or not ("UI/DashBoard").
    GameObject* FindInScene(const std::string& path) const;

    // Active objects of all live scenes. An object or component whose destruction was asked
    // for this frame is never found, though it lives until the frame ends.
    static GameObject* Find(const std::string& path);
    static GameObject* FindWithTag(const std::string& tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false);
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

private:
    friend class GameObject;
    friend class Transform;
    friend class Cloner;
    friend class Runtime;
    friend void DontDestroyOnLoad(GameObject* go);
    void adopt(std::unique_ptr<GameObject> go);
    std::unique_ptr<GameObject> release(GameObject* go);
    void addRoot(Transform* t);
    void removeRoot(Transform* t);
    static void forEachObject(bool includeInactive, const std::function<bool(GameObject*)>& fn);

    std::string name_;
    int buildIndex_;
    bool live_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Transform*> roots_;
};

template <class T>
T* Scene::FindObjectOfType(bool includeInactive) {
    T* found = nullptr;
    forEachObject(includeInactive, [&](GameObject* g) {
        for (auto& c : g->components())
            if (auto* t = componentAs<T>(c.get()); t && !c->destroyRequested()) {
                found = t;
                return false;
            }
        return true;
    });
    return found;
}

template <class T>
std::vector<T*> Scene::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    forEachObject(includeInactive, [&](GameObject* g) {
        for (auto& c : g->components())
            if (auto* t = componentAs<T>(c.get()); t && !c->destroyRequested()) out.push_back(t);
        return true;
    });
    return out;
}

}  // namespace engine
