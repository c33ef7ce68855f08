#pragma once
// Loading scenes by name or build index. A load replaces the active scene at the end of the
// frame; an asynchronous load reports progress over a few frames first. A scene that
// cannot be built is refused with a logged reason and the current one stays.
#include <memory>
#include <string>

#include "engine/core/runtime.h"

namespace engine {

// Where scenes come from: content files in the game, code in tests.
class SceneSource {
public:
    virtual ~SceneSource() = default;
    virtual int sceneCount() const = 0;
    virtual std::string nameAt(int buildIndex) const = 0;  // "" when out of range
    virtual int indexOf(const std::string& name) const = 0;  // -1 when unknown
    // Fills a scene that is not yet live; false with a reason when it cannot.
    virtual bool build(Scene& scene, std::string& error) = 0;
    // A load of the scene is asked for: a source may start reading it in the background.
    virtual void prepare(int /*buildIndex*/) {}
    // The load is over (built or refused): what was read for it and not used can go.
    virtual void finished() {}
};

class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    // While false the load stops at 0.9 and the new scene waits.
    bool allowSceneActivation = true;

private:
    friend class SceneManager;
    float progress_ = 0;
    bool done_ = false;
    bool failed_ = false;
    int buildIndex_ = -1;
};

class SceneManager : public Subsystem {
public:
    static void setSource(std::shared_ptr<SceneSource> source);
    static SceneSource* source();

    static void LoadScene(const std::string& name);
    static void LoadScene(int buildIndex);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    static Scene* GetActiveScene();
    static int sceneCountInBuildSettings();

    // Builds and switches to the scene now (start-up and tests).
    static bool LoadSceneNow(int buildIndex);

    void endFrame() override;

private:
    static SceneManager& self();
    static int resolve(const std::string& name);
    bool switchTo(int buildIndex);

    std::shared_ptr<SceneSource> source_;
    std::vector<std::shared_ptr<AsyncOperation>> loads_;
};

}  // namespace engine
