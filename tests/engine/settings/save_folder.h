#pragma once
// A data folder of its own per test, removed afterwards, and a fixed clock so the names
// of damaged saves are known.
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/time/datetime.h"

namespace testing_support {

class SaveFolder {
public:
    SaveFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "longhaul-save-XXXXXX").string();
        root_ = mkdtemp(pattern.data());
        engine::DateTime::setNowProvider([] { return engine::DateTime::Make(2026, 12, 23, 6, 58, 0); });
    }
    ~SaveFolder() {
        engine::DateTime::setNowProvider(nullptr);
        std::error_code ec;
        std::filesystem::permissions(file(), std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(root_, ec);
    }
    SaveFolder(const SaveFolder&) = delete;

    const std::filesystem::path& root() const { return root_; }
    // The data folder; it does not exist until the save is first opened.
    std::string dir() const { return (root_ / "data" / "longhaul").string(); }
    std::filesystem::path file() const { return root_ / "data" / "longhaul" / "save.db"; }
    static constexpr const char* damagedName = "save.db.damaged-20261223-065800";

    void writeFile(const std::string& bytes) const {
        std::filesystem::create_directories(dir());
        std::ofstream(file(), std::ios::binary) << bytes;
    }
    static std::string readFile(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

private:
    std::filesystem::path root_;
};

}  // namespace testing_support
