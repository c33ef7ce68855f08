/*
 * Queues scene loads and carries them out when a frame ends. A name is resolved to a build index,
 * the index joins loads_ as an AsyncOperation, and endFrame() moves it on until switchTo() builds
 * the new scene and retires the old ones. LoadSceneNow() skips the queue. Queue and scene source
 * both live in the current Runtime's manager.
 */
#include "engine/app/scene_manager.h"

#include <chrono>

#include "engine/app/debug.h"
#include "engine/app/frame_notes.h"

namespace engine {

SceneManager& SceneManager::self() { return Runtime::current()->ensureSubsystem<SceneManager>(); }

void SceneManager::setSource(std::shared_ptr<SceneSource> source) { self().source_ = std::move(source); }
SceneSource* SceneManager::source() { return self().source_.get(); }

Scene* SceneManager::GetActiveScene() { return Runtime::current()->activeScene(); }

int SceneManager::sceneCountInBuildSettings() {
    SceneSource* s = source();
    return s ? s->sceneCount() : 0;
}

int SceneManager::resolve(const std::string& name) {
    SceneSource* s = source();
    int i = s ? s->indexOf(name) : -1;
    if (i < 0) Debug::LogError("Scene '{}' is not in the build", name);
    return i;
}

void SceneManager::LoadScene(const std::string& name) {
    int i = resolve(name);
    if (i >= 0) LoadScene(i);
}

void SceneManager::LoadScene(int buildIndex) {
    auto op = LoadSceneAsync(buildIndex);
    op->progress_ = 0.9f;  // no frames of progress: switch at the end of this frame
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    int i = resolve(name);
    if (i < 0) {
        auto op = std::make_shared<AsyncOperation>();
        // An unknown name gives an operation that is already done, not null, so a caller waiting
        // on isDone() stops at once. It never joins the queue.
        op->failed_ = op->done_ = true;
        return op;
    }
    return LoadSceneAsync(i);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    auto op = std::make_shared<AsyncOperation>();
    op->buildIndex_ = buildIndex;
    SceneManager& manager = self();
    // An index without a scene is queued too; switchTo() refuses and logs it later.
    manager.loads_.push_back(op);
    // The file is read and parsed on workers while the frames of progress go by.
    if (manager.source_ && !manager.source_->nameAt(buildIndex).empty()) manager.source_->prepare(buildIndex);
    return op;
}

bool SceneManager::LoadSceneNow(int buildIndex) { return self().switchTo(buildIndex); }

void SceneManager::endFrame() {
    // Walks a copy, so a load queued while a switch runs cannot invalidate the loop; it waits for
    // the next endFrame().
    auto loads = loads_;
    for (auto& op : loads) {
        if (op->done_) continue;
        // An asynchronous load goes 0, 0.3, 0.6, 0.9 over three calls and may switch on the
        // fourth. LoadScene() sets 0.9 itself, so it switches on the first.
        if (op->progress_ < 0.9f) {
            op->progress_ = std::min(0.9f, op->progress_ + 0.3f);
            continue;
        }
        if (!op->allowSceneActivation) continue;
        op->failed_ = !switchTo(op->buildIndex_);
        op->progress_ = 1.0f;
        op->done_ = true;
    }
    std::erase_if(loads_, [](const auto& op) { return op->done_; });
}

bool SceneManager::switchTo(int buildIndex) {
    Runtime* rt = Runtime::current();
    if (!source_) {
        Debug::LogError("No scenes are available to load");
        return false;
    }
    std::string name = source_->nameAt(buildIndex);
    if (name.empty()) {
        Debug::LogError("There is no scene with build index {}", buildIndex);
        return false;
    }
    using Clock = std::chrono::steady_clock;
    const auto began = Clock::now();
    source_->prepare(buildIndex);  // the templates and assets it names are read beside the build
    Scene* fresh = rt->createScene(name, buildIndex, false);
    std::string error;
    bool ok = source_->build(*fresh, error);
    // Called before the result is looked at, so a refused build releases its read data as well.
    source_->finished();
    if (!ok) {
        Debug::LogError("Scene '{}' could not be loaded: {}", name, error);
        // No other scene has been unloaded yet, so dropping the unfinished one leaves the current
        // scene in place.
        rt->unloadScene(fresh);
        return false;
    }
    const auto built = Clock::now();
    // Every scene but the persistent one goes.
    Scene* keep = rt->persistent();
    // Picked out first, so that no scene is unloaded while scenes() is being walked.
    std::vector<Scene*> old;
    for (auto& s : rt->scenes())
        if (s.get() != fresh && s.get() != keep) old.push_back(s.get());
    for (Scene* s : old) rt->unloadScene(s);
    // Set before the scene is woken, so that GetActiveScene() already gives the new scene to code
    // that runs then.
    rt->setActiveScene(fresh);
    rt->activateScene(fresh);
    Debug::Log("Scene '{}' loaded", name);
    auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    Debug::LogDebug(fmt::format("Scene '{}' built in {:.0f} ms, the old one unloaded and the new one woken in {:.0f} ms",
                                name, ms(built - began), ms(Clock::now() - built)));
    FrameNotes::add("scene '" + name + "' loaded", ms(Clock::now() - began));
    return true;
}

}  // namespace engine
