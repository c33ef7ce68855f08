/*
 * Picks where progress is kept: the SQLite file when folder and file can both be used, otherwise a
 * memory store, so no path returns null.
 */
#include "engine/settings/save_file.h"

#include <filesystem>
#include <system_error>

#include "engine/app/debug.h"
#include "engine/settings/sqlite_settings_store.h"

namespace engine {

std::unique_ptr<SettingsStore> openSaveStore(const std::string& dataDir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // A folder that already exists is no error: ec stays clear and the open goes ahead.
    fs::create_directories(dataDir, ec);
    if (ec) {
        Debug::LogError("Cannot create the data folder {}: {}. Progress of this run will not be kept.", dataDir,
                        ec.message());
        return std::make_unique<MemorySettingsStore>();
    }
    if (auto store = SqliteSettingsStore::open(fs::path(dataDir) / "save.db")) return store;
    Debug::LogError("Playing without a save file: progress of this run will not be kept");
    return std::make_unique<MemorySettingsStore>();
}

}  // namespace engine
