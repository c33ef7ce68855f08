// The README tells players and engineers where things are: every source file or folder it
// names in code quotes must be there.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace {

namespace fs = std::filesystem;

TEST(Readme, EveryFileItNamesIsInTheSourceTree) {
    const fs::path root = LONGHAUL_SOURCE_DIR;
    std::ifstream in(root / "README.md");
    ASSERT_TRUE(in) << "no README.md in " << root;
    std::stringstream text;
    text << in.rdbuf();
    const std::string readme = text.str();

    // Paths into our own folders; build output and patterns (<name>, *) are not files.
    const std::regex quoted("`((?:apps|bench|content|docs|engine|frontend|game|packages|scripts|tests)/[^`<>* ]*)`");
    int named = 0;
    for (auto it = std::sregex_iterator(readme.begin(), readme.end(), quoted); it != std::sregex_iterator(); ++it) {
        const std::string path = (*it)[1];
        EXPECT_TRUE(fs::exists(root / path)) << "the README names " << path;
        ++named;
    }
    EXPECT_GT(named, 0);
}

}  // namespace
