#pragma once
// The content folder the game itself would read: LONGHAUL_CONTENT_DIR when it is set (ctest
// sets it), else the source tree's, so a test program also runs on its own.
#include <filesystem>

#include "engine/assets/resources.h"
#include "engine/core/runtime.h"

namespace testing_support {

inline std::filesystem::path GameContentFolder() {
    engine::Runtime rt;
    return engine::Resources::contentDirectory();
}

}  // namespace testing_support
