#pragma once
// The game's save: "save.db" in the data folder (Application::persistentDataPath(), which
// --data-dir and LONGHAUL_DATA_DIR override). At start the game calls
//   engine::Settings::use(engine::openSaveStore(engine::Application::persistentDataPath()));
#include <memory>
#include <string>

#include "engine/settings/settings_store.h"

namespace engine {

// Creates the folder when missing and opens the save in it; a damaged save is moved aside
// and a fresh one begins. Never fails: when no file can be used at all, the game is told
// in the log and plays on with a store kept in memory.
std::unique_ptr<SettingsStore> openSaveStore(const std::string& dataDir);

}  // namespace engine
