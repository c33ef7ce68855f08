#pragma once
// The game's scenes as content: the build list "scenes.json" of the runtime's content
// directory (Resources::contentDirectory) names them by build index, and each is the file
// "scenes/<name>.json".
//   {"scenes": ["Startup", "Welcome", "Main"]}
#include <memory>
#include <string>
#include <vector>

#include "engine/app/scene_manager.h"

namespace engine {

class ContentScenes : public SceneSource {
public:
    // The build list, or null with the reason in error.
    static std::shared_ptr<ContentScenes> Open(std::string& error);

    int sceneCount() const override { return static_cast<int>(names_.size()); }
    std::string nameAt(int buildIndex) const override;
    int indexOf(const std::string& name) const override;
    bool build(Scene& scene, std::string& error) override;
    void prepare(int buildIndex) override;
    void finished() override;

private:
    std::string dir_;
    std::vector<std::string> names_;
};

}  // namespace engine
