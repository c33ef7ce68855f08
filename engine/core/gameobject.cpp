/*
 * Builds objects around a transform kept at index 0 of their component list, and keeps the cached
 * activeInHierarchy_ flag in step with the tree. Create and SetActive both go through
 * refreshActive, which works the flag out from the object's own switch, its parent, its scene and
 * any destroy request, then wakes or sleeps the components before going down to the children. The
 * scene owns the objects, so the raw pointers handed out own nothing. The static lookups forward
 * to Scene.
 */
#include "engine/core/gameobject.h"

#include "engine/app/debug.h"
#include "engine/core/registry.h"
#include "engine/core/runtime.h"

namespace engine {

// Leaves activeInHierarchy_ false, so a caller can set the parent and fields before refreshActive
// brings on Awake and OnEnable.
GameObject* GameObject::createUnder(const std::string& name, Scene* scene) {
    std::unique_ptr<GameObject> go(new GameObject());
    go->name_ = name;
    auto t = std::make_unique<Transform>();
    t->gameObject_ = go.get();
    go->transform_ = t.get();
    go->components_.push_back(std::move(t));
    GameObject* raw = go.get();
    scene->adopt(std::move(go));
    scene->addRoot(raw->transform_);
    return raw;
}

GameObject* GameObject::Create(const std::string& name, Scene* scene) {
    if (!scene) scene = Runtime::current()->activeScene();
    GameObject* go = createUnder(name, scene);
    go->refreshActive(true);
    return go;
}

GameObject::~GameObject() {
    // Components go in reverse order; the transform, added first, goes last.
    while (!components_.empty()) components_.pop_back();
}

GameObject* GameObject::parentObject() const {
    Transform* p = transform_->parent();
    return p ? p->gameObject() : nullptr;
}

std::string GameObject::path() const {
    std::string p = name_;
    // Berlin under Cities under Map grows from "Berlin" to "Cities/Berlin" to "Map/Cities/Berlin".
    for (Transform* t = transform_->parent(); t; t = t->parent()) p = t->gameObject()->name() + "/" + p;
    return p;
}

void GameObject::SetActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    GameObject* parent = parentObject();
    refreshActive(parent ? parent->activeInHierarchy_ : true);
}

void GameObject::refreshActive(bool parentActive) {
    bool now = activeSelf_ && parentActive && scene_ && scene_->live() && !destroyRequested();
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    Runtime* rt = Runtime::current();
    // Callbacks may add components: walk by index.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (now) rt->wake(c);
        else rt->sleep(c);
        if (activeInHierarchy_ != now) return;  // a callback switched us again
    }
    // This is a copy, so callbacks may change the child list during the loop. The current flag is
    // passed on, not now, in case a child's callback switched this object.
    auto children = transform_->children();
    for (Transform* child : children) child->gameObject()->refreshActive(activeInHierarchy_);
}

Component* GameObject::AddComponent(std::unique_ptr<Component> c) {
    // An object has one transform, so a derived one replaces it instead of joining the list.
    if (dynamic_cast<Transform*>(c.get())) return replaceTransform(std::move(c));
    c->gameObject_ = this;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    if (activeInHierarchy_) Runtime::current()->wake(raw);
    return raw;
}

Component* GameObject::replaceTransform(std::unique_ptr<Component> c) {
    auto* t = static_cast<Transform*>(c.get());
    t->gameObject_ = this;
    // Must come before the assignment to components_[0], which frees the old transform.
    t->takeOver(*transform_);
    transform_ = t;
    components_[0] = std::move(c);
    return t;
}

// Destroy marks only the object it was given, so the parents have to be asked too.
bool GameObject::beingDestroyed() const {
    for (const GameObject* g = this; g; g = g->parentObject())
        if (g->destroyRequested()) return true;
    return false;
}

// What is being destroyed this frame is left out: a binding made now must not take it.
void GameObject::collectChildrenComponents(std::vector<Component*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_)
        if (!c->destroyRequested()) out.push_back(c.get());
    // Skipping a marked child skips its whole subtree, whose objects need no mark of their own.
    for (Transform* child : transform_->children())
        if (!child->gameObject()->destroyRequested())
            child->gameObject()->collectChildrenComponents(out, includeInactive);
}

void GameObject::SendMessage(const std::string& method) const {
    bool any = false;
    for (std::size_t i = 0; i < components_.size(); ++i)
        if (InvokeMethod(*components_[i], method)) any = true;
    if (!any) Debug::LogWarning("SendMessage '{}' has no receiver on '{}'", method, path());
}

GameObject* GameObject::Find(const std::string& path) { return Scene::Find(path); }
GameObject* GameObject::FindWithTag(const std::string& tag) { return Scene::FindWithTag(tag); }
std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
    return Scene::FindGameObjectsWithTag(tag);
}

}  // namespace engine
