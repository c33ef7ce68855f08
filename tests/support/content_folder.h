#pragma once
// The content folder the game itself would read: LONGHAUL_CONTENT_DIR when it is set (ctest
// sets it), else the source tree's, so a test program also runs on its own.
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/assets/resources.h"
#include "engine/core/runtime.h"

namespace testing_support {

inline std::filesystem::path GameContentFolder() {
    engine::Runtime rt;
    return engine::Resources::contentDirectory();
}

// A content folder of a test's own, read in place of the game's while it lives: a
// fixture writes the few files its case needs.
class TempContentFolder {
public:
    explicit TempContentFolder(const std::string& name)
        : dir(std::filesystem::temp_directory_path() / ("longhaul-" + name + "-" + std::to_string(::getpid()))),
          previous_(engine::Resources::contentDirectory()) {
        std::filesystem::create_directories(dir);
        engine::Resources::setContentDirectory(dir.string());
    }
    ~TempContentFolder() {
        engine::Resources::setContentDirectory(previous_);
        std::filesystem::remove_all(dir);
    }
    TempContentFolder(const TempContentFolder&) = delete;
    TempContentFolder& operator=(const TempContentFolder&) = delete;

    void write(const std::string& file, const std::string& text) const {
        const auto path = dir / file;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    const std::filesystem::path dir;

private:
    const std::string previous_;
};

}  // namespace testing_support
