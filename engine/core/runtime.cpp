/*
 * Runs the frame loop and the life cycle of objects and components. Step sets the clock, then runs
 * starts, fixed steps, Update, routines, LateUpdate, rendering and deferred destruction in that
 * order. Components enter through wake, which calls Awake once, then OnEnable, and puts them in
 * the start queue and the three update lists. Those lists hold Handles, so a component that dies
 * in mid-frame reads null and is pruned. Destroy only queues; destroyPending does the freeing late
 * in the frame.
 */
#include "engine/core/runtime.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/app/debug.h"

namespace engine {

namespace {
Runtime* currentRuntime = nullptr;
}

Runtime* Runtime::current() { return currentRuntime; }

// Runtimes nest: the destructor makes previous_ current again, so they must be destroyed in
// reverse order of creation.
Runtime::Runtime() : previous_(currentRuntime) {
    currentRuntime = this;
    // Not live, so refreshActive keeps everything in it inactive and no component there is woken.
    templates_ = std::make_unique<Scene>("Templates", -1, false);
    active_ = createScene("Untitled", -1, true);
    routines.onError = [this](Component* c, std::exception_ptr e) { reportException(c, "routine", e); };
}

Runtime::~Runtime() {
    // Objects first (their components may still talk to subsystems), then the subsystems.
    scenes_.clear();
    templates_.reset();
    // The remembered subsystem lookups go with them: a subsystem's own teardown may look
    // another up, and must not be handed one already gone.
    found_.clear();
    subsystems_.clear();
    // Cleared again, since a subsystem's teardown may have looked another up and filled it anew.
    found_.clear();
    currentRuntime = previous_;
}

Scene* Runtime::createScene(const std::string& name, int buildIndex, bool live) {
    scenes_.push_back(std::make_unique<Scene>(name, buildIndex, live));
    return scenes_.back().get();
}

Scene* Runtime::persistent() {
    if (!persistent_) persistent_ = createScene("DontDestroyOnLoad", -1, true);
    return persistent_;
}

void Runtime::activateScene(Scene* s) {
    if (s->live_) return;
    // Must be set before the loop, because refreshActive leaves objects off in a scene that is not
    // live. The roots are copied as callbacks may change the list.
    s->live_ = true;
    auto roots = s->roots_;
    for (Transform* r : roots) r->gameObject()->refreshActive(true);
}

void Runtime::unloadScene(Scene* s) {
    auto roots = s->rootObjects();
    for (GameObject* g : roots) destroyObjectTree(g);
    // Both pointers are dropped before the scene is freed; persistent() makes a new scene when
    // next asked.
    if (active_ == s) active_ = nullptr;
    if (persistent_ == s) persistent_ = nullptr;
    std::erase_if(scenes_, [s](const std::unique_ptr<Scene>& p) { return p.get() == s; });
}

void Runtime::reportException(Component* c, const char* hook, std::exception_ptr e) {
    std::string what = "unknown exception";
    try {
        // Rethrowing is the way to read an exception_ptr. Anything not derived from std::exception
        // keeps the default text.
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        what = ex.what();
    } catch (...) {
    }
    std::string where = c && c->gameObject() ? c->gameObject()->path() : std::string("?");
    std::string type = c ? c->typeName() : std::string();
    Debug::LogError("{}{}{} on '{}' failed: {}", type, type.empty() ? "" : ".", hook, where, what);
}

void Runtime::wake(Component* c) {
    if (!c->awoken_) {
        c->awoken_ = true;
        guard(c, "Awake", [&] { c->Awake(); });
    }
    // Tested after Awake, which may have disabled the component or switched its object off. A
    // disabled component still gets its Awake, but no OnEnable yet.
    if (c->enabled_ && !c->onEnableCalled_ && c->gameObject_ && c->gameObject_->activeInHierarchy()) {
        c->onEnableCalled_ = true;
        guard(c, "OnEnable", [&] { c->OnEnable(); });
        componentEnabled(c);
    }
}

void Runtime::sleep(Component* c) {
    if (c->onEnableCalled_) {
        c->onEnableCalled_ = false;
        guard(c, "OnDisable", [&] { c->OnDisable(); });
    }
    // Runs even if OnEnable was never called, so routines begun in Awake stop too. The update
    // lists are left alone; runList drops the entry when it next meets it.
    routines.stopAll(c);
}

void Runtime::componentEnabled(Component* c) {
    if (!c->started_ && !c->startQueued_) {
        c->startQueued_ = true;
        starts_.emplace_back(c);
    }
    // The flag prevents duplicates: a component switched off and on between two passes is still
    // listed and would otherwise run twice a frame.
    auto join = [c](std::vector<Handle<Component>>& list, bool Component::*inList) {
        if (c->*inList) return;
        c->*inList = true;
        list.emplace_back(c);
    };
    join(fixedUpdates_, &Component::inFixedList_);
    join(updates_, &Component::inUpdateList_);
    join(lateUpdates_, &Component::inLateList_);
}

void Runtime::componentDestroyed(Component* c) { routines.stopAll(c); }

void Runtime::runStarts() {
    // Start may create objects whose Start then runs in this same pass.
    for (std::size_t i = 0; i < starts_.size(); ++i) {
        Component* c = starts_[i].get();
        if (!c) continue;
        c->startQueued_ = false;
        if (c->started_ || !c->isActiveAndEnabled()) continue;  // queued again on its next OnEnable
        c->started_ = true;
        guard(c, "Start", [&] { c->Start(); });
    }
    starts_.clear();
}

template <class Hook>
void Runtime::runList(std::vector<Handle<Component>>& list, bool Component::*skipFlag, bool Component::*inList,
                      Hook hook, const char* name) {
    // Taken up front, so components that join during the pass wait for the next one. The list may
    // grow meanwhile, hence the walk by index.
    std::size_t n = list.size();
    bool prune = false;
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = list[i].get();
        if (!c) {
            prune = true;
            continue;
        }
        if (!c->isActiveAndEnabled()) {
            c->*inList = false;  // back on its next OnEnable
            list[i].reset();
            prune = true;
            continue;
        }
        // Enabled after the last runStarts; it keeps its place until Start has run.
        if (!c->started_) continue;
        guard(c, name, [&] { hook(c); });
        // Read again because the hook may have destroyed the component. With skipFlag set the
        // entry goes but inList stays true, so a later OnEnable does not put it back.
        if ((c = list[i].get()) && c->*skipFlag) {
            list[i].reset();
            prune = true;
        }
    }
    if (prune) std::erase_if(list, [](const Handle<Component>& h) { return !h; });
}

void Runtime::runFixedSteps() {
    float fdt = time.fixedDeltaTime;
    // Written as a negation so that NaN ends up here too.
    if (!(fdt > 0.0f)) {
        // A step of 0 or below means physics is paused, never an endless loop.
        fixedAccumulator_ = 0;
        return;
    }
    fixedAccumulator_ += time.deltaTime;
    // Caps the catch-up: a maximumDeltaTime of 1 with steps of 0.25 allows 4 + 1 = 5. Within the
    // cap the remainder carries over: 0.6 gathered runs two steps and leaves about 0.1.
    int maxSteps = static_cast<int>(std::ceil(time.maximumDeltaTime / fdt)) + 1;
    // The small tolerance lets a step run when rounding leaves the sum just short of it.
    while (fixedAccumulator_ >= fdt - 1e-7 && maxSteps-- > 0) {
        fixedAccumulator_ -= fdt;
        time.inFixedStep = true;
        runList(fixedUpdates_, &Component::noFixedUpdate_, &Component::inFixedList_,
                [](Component* c) { c->FixedUpdate(); }, "FixedUpdate");
        forEachSubsystem([&](Subsystem& s) { s.fixedStep(fdt); });
        time.fixedTime += fdt;
        time.inFixedStep = false;
        routines.fixedStep++;
        routines.gameTime = time.time;
        routines.realTime = time.realtime;
        routines.step(Scheduler::Phase::AfterFixedUpdate);
    }
    // At the cap the backlog is dropped, so slow frames do not pile up ever more steps.
    if (maxSteps <= 0) fixedAccumulator_ = 0;
}

void Runtime::Step(float unscaledDelta) {
    Runtime* saved = currentRuntime;
    // Callbacks reach the runtime through current(), so this one is made current for the frame and
    // the former one put back at the end.
    currentRuntime = this;
    if (!(unscaledDelta >= 0.0f)) unscaledDelta = 0.0f;
    time.unscaledDeltaTime = unscaledDelta;
    // The cap comes before the scale: 0.5 with a maximum of 0.25 and a timeScale of 2 gives 0.5.
    // The unscaled times are not capped.
    time.deltaTime = std::min(unscaledDelta, time.maximumDeltaTime) * time.timeScale;
    time.time += time.deltaTime;
    time.unscaledTime += unscaledDelta;
    time.realtime += unscaledDelta;
    time.frameCount++;
    routines.frame = time.frameCount;

    forEachSubsystem([&](Subsystem& s) { s.beginFrame(); });
    runStarts();
    runFixedSteps();
    // Fixed steps may have created components, which need their Start now or runList would pass
    // over them in Update.
    runStarts();
    runList(updates_, &Component::noUpdate_, &Component::inUpdateList_, [](Component* c) { c->Update(); }, "Update");
    routines.gameTime = time.time;
    routines.realTime = time.realtime;
    routines.step(Scheduler::Phase::AfterUpdate);
    runList(lateUpdates_, &Component::noLateUpdate_, &Component::inLateList_, [](Component* c) { c->LateUpdate(); },
            "LateUpdate");
    forEachSubsystem([&](Subsystem& s) { s.afterUpdate(); });
    if (render) render();
    routines.step(Scheduler::Phase::EndOfFrame);
    destroyPending();
    // Moved out first, so a job that queues another leaves it for the next frame.
    auto jobs = std::move(endOfFrameJobs_);
    endOfFrameJobs_.clear();
    for (auto& job : jobs) job();
    forEachSubsystem([&](Subsystem& s) { s.endFrame(); });
    currentRuntime = saved;
}

void Runtime::StepFrames(int frames, float dt) {
    for (int i = 0; i < frames; ++i) Step(dt);
}

void Runtime::StepSeconds(float seconds, float dt) {
    // Rounds to whole frames, at least one: 1 second at 0.25 is 4 frames. dt must not be zero.
    int frames = static_cast<int>(std::lround(seconds / dt));
    StepFrames(std::max(frames, 1), dt);
}

void Runtime::Destroy(Object* obj, float delay) {
    if (!obj) return;
    if (dynamic_cast<Transform*>(obj)) {
        Debug::LogError("A transform cannot be destroyed on its own ('{}')", obj->name());
        return;
    }
    // Minus infinity makes an undelayed request due at the next destroyPending. A delayed one
    // follows scaled time and is not marked, so lookups still find the object until then.
    double at = delay > 0 ? time.time + delay : -std::numeric_limits<double>::infinity();
    if (delay <= 0) obj->destroyRequested_ = true;
    pendingDestroy_.push_back({Handle<Object>(obj), at});
}

void Runtime::DestroyImmediate(Object* obj) {
    if (obj) destroyNow(obj);
}

void Runtime::destroyPending() {
    if (pendingDestroy_.empty()) return;
    std::vector<PendingDestroy> keep;
    // The queue is emptied first because OnDestroy may call Destroy; such requests wait for the
    // next frame's pass.
    auto pending = std::move(pendingDestroy_);
    pendingDestroy_.clear();
    for (auto& p : pending) {
        // Already gone, for instance along with its parent.
        if (!p.target) continue;
        if (p.at <= time.time) destroyNow(p.target.get());
        else keep.push_back(std::move(p));
    }
    for (auto& p : keep) pendingDestroy_.push_back(std::move(p));
}

void Runtime::destroyNow(Object* obj) {
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        destroyObjectTree(go);
        return;
    }
    auto* c = dynamic_cast<Component*>(obj);
    if (!c) {
        forEachSubsystem([&](Subsystem& s) { s.onDestroyObject(obj); });
        delete obj;  // a runtime-made asset
        return;
    }
    GameObject* go = c->gameObject();
    if (go->activeInHierarchy()) sleep(c);
    if (c->awoken_) guard(c, "OnDestroy", [&] { c->OnDestroy(); });
    forEachSubsystem([&](Subsystem& s) { s.onDestroyObject(c); });
    auto& list = go->components_;
    // Searched for only now, as the callbacks above may have changed the list. Erasing the entry
    // frees the component.
    auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
    if (it != list.end()) list.erase(it);
}

void Runtime::destroyObjectTree(GameObject* go) {
    // Collect the subtree, switch it off, tell every component, then free children first.
    std::vector<GameObject*> all;
    // Parents enter all before their children: A with children B and C gives A, C, B, and the
    // reverse walk at the end frees B, C, A.
    std::vector<GameObject*> stack{go};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        all.push_back(g);
        for (Transform* c : g->transform()->children()) stack.push_back(c->gameObject());
    }
    // Set before the switch-off, so an OnDisable that calls SetActive(true) on this object cannot
    // bring it back.
    go->destroyRequested_ = true;
    if (go->activeInHierarchy()) go->refreshActive(false);
    for (GameObject* g : all)
        for (std::size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            // A component that never had its Awake gets no OnDestroy.
            if (c->awoken_) guard(c, "OnDestroy", [&] { c->OnDestroy(); });
        }
    for (GameObject* g : all)
        forEachSubsystem([&](Subsystem& s) { s.onDestroyObject(g); });
    Transform* t = go->transform();
    if (t->parent_) std::erase(t->parent_->children_, t);
    else if (go->scene_) go->scene_->removeRoot(t);
    t->parent_ = nullptr;
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        GameObject* g = *it;
        if (Scene* s = g->scene_) s->release(g);  // the returned owner frees it here
    }
}

void Runtime::broadcast(const std::function<void(Component*)>& fn, const char* hook) {
    for (auto& s : scenes_) {
        if (!s->live()) continue;
        // Handles are gathered first, so a hook may add or destroy components in this scene; those
        // that died are skipped.
        std::vector<Handle<Component>> all;
        for (auto& g : s->objects_)
            if (g->activeInHierarchy())
                for (auto& c : g->components_) all.emplace_back(c.get());
        for (auto& h : all)
            if (Component* c = h.get()) guard(c, hook, [&] { fn(c); });
    }
}

void Runtime::Quit() {
    if (quitting_) return;
    // Set before the broadcast, so a Quit call from inside OnApplicationQuit returns at once.
    quitting_ = true;
    broadcast([](Component* c) { c->OnApplicationQuit(); }, "OnApplicationQuit");
}

void Runtime::SendApplicationPause(bool paused) {
    broadcast([paused](Component* c) { c->OnApplicationPause(paused); }, "OnApplicationPause");
}

void Destroy(Object* obj, float delay) { Runtime::current()->Destroy(obj, delay); }
void DestroyImmediate(Object* obj) { Runtime::current()->DestroyImmediate(obj); }

void DontDestroyOnLoad(GameObject* go) {
    if (!go) return;
    // The whole tree moves, even when go is deep inside it, because a scene lists only roots and a
    // child must stay with its parent.
    Transform* root = go->transform()->root();
    Runtime* rt = Runtime::current();
    Scene* target = rt->persistent();
    GameObject* r = root->gameObject();
    if (r->scene() == target) return;
    // Move the whole tree; it keeps its active state.
    std::vector<Transform*> stack{root};
    Scene* from = r->scene();
    from->removeRoot(root);
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        // A scene owns its objects one by one, so each is handed over separately; only the root
        // joins the target's root list.
        target->adopt(from->release(t->gameObject()));
        for (Transform* c : t->children()) stack.push_back(c);
    }
    target->addRoot(root);
}

}  // namespace engine
