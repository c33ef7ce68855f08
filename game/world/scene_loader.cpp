/*
 * Hands the given scene name to the scene manager and registers LoadScene as a method listeners
 * can call.
 */
#include "game/world/scene_loader.h"

#include "engine/app/scene_manager.h"
#include "engine/core/registry.h"

namespace game {

void SceneLoader::LoadScene(const std::string& name) { engine::SceneManager::LoadScene(name); }

LH_REGISTER_COMPONENT(SceneLoader, t) { t.method("LoadScene", &SceneLoader::LoadScene); }

}  // namespace game
