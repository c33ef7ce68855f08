#pragma once
// Loads a scene of the game's own content (content/) by name into the current runtime.
#include <string>

#include "engine/app/scene_manager.h"
#include "engine/content/content_scenes.h"

namespace testing_support {

// Empty when the scene is loaded, else what went wrong.
inline std::string LoadContentScene(const std::string& name) {
    std::string error;
    auto scenes = engine::ContentScenes::Open(error);
    if (!scenes) return error;
    engine::SceneManager::setSource(scenes);
    int index = scenes->indexOf(name);
    if (index < 0) return "no scene '" + name + "' in the build list";
    if (!engine::SceneManager::LoadSceneNow(index)) return "scene '" + name + "' did not load";
    return "";
}

}  // namespace testing_support
