/*
 * Keeps a scene's objects and answers lookups by path and tag. objects_ holds ownership, while
 * roots_ is a separate ordered list of plain pointers to the top transforms; adopt and release
 * touch only objects_, so code that moves an object must update roots_ itself, as
 * Transform::SetParent does. The static finders need a current Runtime and walk its live scenes in
 * order: Find goes down the transform tree, the tag finders go flat over objects_.
 */
#include "engine/core/scene.h"

#include <algorithm>

#include "engine/core/runtime.h"

namespace engine {

Scene::Scene(std::string name, int buildIndex, bool live)
    : name_(std::move(name)), buildIndex_(buildIndex), live_(live) {}

Scene::~Scene() {
    roots_.clear();
    // Children first, so no object outlives the parent it points at for long.
    while (!objects_.empty()) objects_.pop_back();
}

void Scene::adopt(std::unique_ptr<GameObject> go) {
    go->scene_ = this;
    go->sceneIndex_ = objects_.size();
    objects_.push_back(std::move(go));
}

// Removes in constant time by moving the last object into the freed slot. Releasing index 1 of
// four objects puts the one from index 3 there, so objects_ does not keep creation order.
std::unique_ptr<GameObject> Scene::release(GameObject* go) {
    std::size_t i = go->sceneIndex_;
    std::unique_ptr<GameObject> out = std::move(objects_[i]);
    // When go is the last entry, its slot is already null after the move above, and setting
    // sceneIndex_ through it would crash.
    if (i + 1 != objects_.size()) {
        objects_[i] = std::move(objects_.back());
        objects_[i]->sceneIndex_ = i;
    }
    objects_.pop_back();
    go->scene_ = nullptr;
    return out;
}

void Scene::addRoot(Transform* t) { roots_.push_back(t); }
void Scene::removeRoot(Transform* t) { std::erase(roots_, t); }

std::vector<GameObject*> Scene::rootObjects() const {
    std::vector<GameObject*> out;
    for (Transform* t : roots_) out.push_back(t->gameObject());
    return out;
}

// Root names may repeat, so a root that lacks the rest of the path does not end the search. For
// "UI/DashBoard" slash is 2, first is "UI" and "DashBoard" goes to Transform::Find.
GameObject* Scene::FindInScene(const std::string& path) const {
    std::size_t slash = path.find('/');
    std::string first = path.substr(0, slash);
    for (Transform* r : roots_) {
        if (r->gameObject()->name() != first) continue;
        if (slash == std::string::npos) return r->gameObject();
        if (Transform* t = r->Find(path.substr(slash + 1))) return t->gameObject();
    }
    return nullptr;
}

namespace {
// Empty parts are dropped: "/UI//Menu/" gives "UI" and "Menu", while "/" gives an empty list.
std::vector<std::string> split(const std::string& path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (!part.empty()) parts.push_back(part);
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return parts;
}

// Follows the path down through active children only, trying every same-named branch.
GameObject* matchDown(Transform* t, const std::vector<std::string>& parts, std::size_t i) {
    if (i == parts.size()) return t->gameObject();
    for (Transform* c : t->children()) {
        GameObject* g = c->gameObject();
        if (!g->activeInHierarchy() || g->destroyRequested() || g->name() != parts[i]) continue;
        if (GameObject* found = matchDown(c, parts, i + 1)) return found;
    }
    return nullptr;
}

// Tries the object itself before its children. When its name matches but the remaining path fails,
// the search still goes on below it. parts must not be empty.
GameObject* searchAnywhere(Transform* t, const std::vector<std::string>& parts) {
    GameObject* g = t->gameObject();
    if (!g->activeInHierarchy() || g->destroyRequested()) return nullptr;
    if (g->name() == parts[0])
        if (GameObject* found = matchDown(t, parts, 1)) return found;
    for (Transform* c : t->children())
        if (GameObject* found = searchAnywhere(c, parts)) return found;
    return nullptr;
}
}  // namespace

GameObject* Scene::Find(const std::string& path) {
    Runtime* rt = Runtime::current();
    bool rooted = !path.empty() && path[0] == '/';
    auto parts = split(path);
    if (parts.empty()) return nullptr;
    // A path is looked up from the scene roots first; a path that does not start with "/"
    // may also start at a deeper object of that name.
    for (auto& s : rt->scenes())
        if (s->live())
            for (Transform* r : s->roots_) {
                GameObject* g = r->gameObject();
                if (g->activeInHierarchy() && !g->destroyRequested() && g->name() == parts[0])
                    if (GameObject* found = matchDown(r, parts, 1)) return found;
            }
    if (rooted) return nullptr;
    for (auto& s : rt->scenes())
        if (s->live())
            for (Transform* r : s->roots_) {
                // Activity needs no test here, since searchAnywhere turns down the children of an
                // inactive root.
                if (r->gameObject()->destroyRequested()) continue;
                for (Transform* c : r->children())
                    if (GameObject* found = searchAnywhere(c, parts)) return found;
            }
    return nullptr;
}

// When fn returns false the walk ends for all scenes, not just the current one. fn runs inside
// loops over the live vectors, so it must not add or release objects.
void Scene::forEachObject(bool includeInactive, const std::function<bool(GameObject*)>& fn) {
    Runtime* rt = Runtime::current();
    // The walk up to the parents is only needed while some destruction waits.
    const bool skipDying = rt->hasPendingDestroy();
    for (auto& s : rt->scenes()) {
        if (!s->live()) continue;
        for (auto& g : s->objects_)
            if (includeInactive || g->activeInHierarchy())
                if (!skipDying || !g->beingDestroyed())
                    if (!fn(g.get())) return;
    }
}

GameObject* Scene::FindWithTag(const std::string& tag) {
    GameObject* found = nullptr;
    forEachObject(false, [&](GameObject* g) {
        if (g->tag() == tag) found = g;
        return found == nullptr;
    });
    return found;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(const std::string& tag) {
    std::vector<GameObject*> out;
    forEachObject(false, [&](GameObject* g) {
        if (g->tag() == tag) out.push_back(g);
        return true;
    });
    return out;
}

}  // namespace engine
