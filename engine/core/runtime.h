#pragma once
// The running engine: scenes, time, routines, the lifecycle lists and the frame loop.
// One runtime is current at a time; tests make a fresh one per case.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/scene.h"
#include "engine/routines/scheduler.h"
#include "engine/time/time.h"

namespace engine {

enum class RuntimePlatform { Android, IPhonePlayer, Editor, Desktop };

// An engine service with a part in the frame (physics, audio, input...). The runtime owns
// it and calls it at its phases.
class Subsystem {
public:
    virtual ~Subsystem() = default;
    virtual void beginFrame() {}
    virtual void fixedStep(float /*dt*/) {}  // after FixedUpdate: physics steps here
    virtual void afterUpdate() {}            // after LateUpdate, before drawing
    virtual void endFrame() {}
    virtual void onDestroyObject(Object* /*obj*/) {}
};

class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;

    static Runtime* current();

    // Steps one frame: time, starts, fixed steps, Update, routines, LateUpdate, drawing
    // hook, end-of-frame routines and destruction, scene switch.
    void Step(float unscaledDelta);
    // Convenience for tests: n frames of dt.
    void StepFrames(int frames, float dt = 1.0f / 60.0f);
    void StepSeconds(float seconds, float dt = 1.0f / 60.0f);

    TimeState time;
    Scheduler routines;

    // Scenes
    Scene* activeScene() const { return active_; }
    void setActiveScene(Scene* s) { active_ = s; }
    Scene* createScene(const std::string& name, int buildIndex, bool live = true);
    // Makes a scene being built live: Awake and OnEnable for its active objects.
    void activateScene(Scene* s);
    void unloadScene(Scene* s);
    Scene* templates() const { return templates_.get(); }
    Scene* persistent();  // "DontDestroyOnLoad"
    const std::vector<std::unique_ptr<Scene>>& scenes() const { return scenes_; }
    // Runs between frames, at the end of the current one (scene switches).
    void atEndOfFrame(std::function<void()> fn) { endOfFrameJobs_.push_back(std::move(fn)); }

    // Destruction at the end of the frame (or after delay seconds of game time).
    void Destroy(Object* obj, float delay = 0);
    void DestroyImmediate(Object* obj);

    // Application
    RuntimePlatform platform = RuntimePlatform::Android;
    bool isQuitting() const { return quitting_; }
    // Some object or component waits for its destruction at the end of a frame.
    bool hasPendingDestroy() const { return !pendingDestroy_.empty(); }
    void Quit();
    void SendApplicationPause(bool paused);
    int targetFrameRate = -1;

    // Rendering hook (set by the front-end); called once per frame after LateUpdate.
    std::function<void()> render;

    // The first subsystem that is a T. Scripts ask for some (input, physics) many times a
    // frame, so a type found once is remembered; subsystems are only ever added at the end.
    template <class T>
    T* subsystem() const {
        const void* key = typeKey<T>();
        for (const auto& [k, found] : found_)
            if (k == key) return static_cast<T*>(found);
        for (auto& s : subsystems_)
            if (auto* t = dynamic_cast<T*>(s.get())) {
                found_.emplace_back(key, t);
                return t;
            }
        return nullptr;
    }
    template <class T>
    T& ensureSubsystem() {
        if (T* t = subsystem<T>()) return *t;
        subsystems_.push_back(std::make_unique<T>());
        return static_cast<T&>(*subsystems_.back());
    }

    // Catches what a callback throws and logs it with the object's path.
    template <class F>
    void guard(Component* c, const char* hook, F&& f);
    void reportException(Component* c, const char* hook, std::exception_ptr e);

    // Lifecycle bookkeeping (called by GameObject and Component).
    void componentEnabled(Component* c);
    void componentDestroyed(Component* c);
    // Awake (once) and OnEnable for a component whose object is active in a live scene.
    void wake(Component* c);
    void sleep(Component* c);  // OnDisable and stopping its routines
    std::size_t updatingComponents() const { return updates_.size(); }

private:
    void runStarts();
    void runFixedSteps();
    template <class Hook>
    void runList(std::vector<Handle<Component>>& list, bool Component::*skipFlag, bool Component::*inList, Hook hook,
                 const char* name);
    void destroyPending();
    void destroyNow(Object* obj);
    void destroyObjectTree(GameObject* go);
    void broadcast(const std::function<void(Component*)>& fn, const char* hook);
    // By index: a hook may create another subsystem (a click that plays the first sound).
    template <class F>
    void forEachSubsystem(F&& f) {
        for (std::size_t i = 0; i < subsystems_.size(); ++i) f(*subsystems_[i]);
    }

    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> templates_;
    Scene* active_ = nullptr;
    Scene* persistent_ = nullptr;
    std::vector<std::unique_ptr<Subsystem>> subsystems_;
    template <class T>
    static const void* typeKey() {
        static const char key = 0;
        return &key;
    }
    mutable std::vector<std::pair<const void*, void*>> found_;  // type key, the T* found

    // Lists hold handles: a component destroyed mid-frame reads null and is skipped.
    std::vector<Handle<Component>> starts_;
    std::vector<Handle<Component>> fixedUpdates_, updates_, lateUpdates_;
    struct PendingDestroy {
        Handle<Object> target;
        double at;
    };
    std::vector<PendingDestroy> pendingDestroy_;
    std::vector<std::function<void()>> endOfFrameJobs_;
    double fixedAccumulator_ = 0;
    bool quitting_ = false;
    Runtime* previous_ = nullptr;
};

template <class F>
void Runtime::guard(Component* c, const char* hook, F&& f) {
    try {
        f();
    } catch (...) {
        reportException(c, hook, std::current_exception());
    }
}

// Free functions in the style the behaviours use.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr, bool worldPositionStays = false);
GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation, Transform* parent = nullptr);
template <class T>
T* Instantiate(const T* originalComponent, Transform* parent = nullptr) {
    GameObject* go = Instantiate(originalComponent->gameObject(), parent);
    return go ? go->template GetComponent<T>() : nullptr;
}
void Destroy(Object* obj, float delay = 0);
void DestroyImmediate(Object* obj);
void DontDestroyOnLoad(GameObject* go);

}  // namespace engine
