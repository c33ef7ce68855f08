/*
 * Sets an unusable file aside by renaming it to an unused timestamped name, then moves its
 * journals to match and logs the result. The main file goes first, so if that rename fails the
 * journals stay beside it.
 */
#include "engine/settings/damaged_save.h"

#include <fmt/format.h>

#include <system_error>

#include "engine/app/debug.h"
#include "engine/time/datetime.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string timestamp() {
    DateTime now = DateTime::Now();
    // Zero padding keeps the fields at a fixed width, so the names sort by time.
    return fmt::format("{:04}{:02}{:02}-{:02}{:02}{:02}", now.year(), now.month(), now.day(), now.hour(),
                       now.minute(), now.second());
}

// A name no earlier damaged save has taken (two in one second get -2, -3...).
fs::path freeName(const fs::path& file) {
    // Appending to the full path keeps the copy in the same folder.
    std::string base = file.string() + ".damaged-" + timestamp();
    fs::path name = base;
    std::error_code ec;
    // The journal name must be free too, because a rename can replace an existing file. With an
    // error code, exists() answers false instead of throwing, which ends the loop.
    for (int n = 2; fs::exists(name, ec) || fs::exists(name.string() + "-wal", ec); ++n)
        name = fmt::format("{}-{}", base, n);
    return name;
}

}  // namespace

bool moveDamagedSave(const fs::path& file, std::string_view problem) {
    return moveDamagedFile(file, "The save file", problem);
}

bool moveDamagedFile(const fs::path& file, std::string_view what, std::string_view problem) {
    fs::path target = freeName(file);
    std::error_code ec;
    fs::rename(file, target, ec);
    if (ec) {
        Debug::LogError("{} {} is damaged ({}) and could not be moved aside: {}. What changes in this run "
                        "will not be kept.",
                        what, file.string(), problem, ec.message());
        return false;
    }
    // A journal left beside the file belongs to the damaged data, not to the fresh file.
    for (const char* suffix : {"-wal", "-shm"}) {
        // "save.db-wal" takes the new name plus "-wal", so it still pairs with the moved file.
        fs::path journal = file.string() + suffix;
        if (fs::exists(journal, ec)) fs::rename(journal, target.string() + suffix, ec);
    }
    Debug::LogError("{} {} is damaged ({}). It was moved to {} and the game goes on with a fresh one.", what,
                    file.string(), problem, target.string());
    return true;
}

}  // namespace engine
