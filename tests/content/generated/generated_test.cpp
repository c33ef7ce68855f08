// The generated content files are committed; they must be what the generator writes from
// content/source now.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "tests/support/content_folder.h"

namespace {

namespace fs = std::filesystem;

std::string read(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void expectGeneratedMatch() {
    // The generator is sought beside the running test binary, through the /proc/self/exe link, so
    // the test works from any working directory as long as both programs are built into one
    // folder.
    const fs::path tool = fs::read_symlink("/proc/self/exe").parent_path() / "contentgen";
    ASSERT_TRUE(fs::exists(tool)) << "build the contentgen target first";
    const fs::path content = testing_support::GameContentFolder();
    // The process id keeps test runs side by side out of each other's output; the removal after it
    // clears what an earlier process with the same id may have left.
    const fs::path out = fs::temp_directory_path() / ("longhaul-contentgen-" + std::to_string(::getpid()));
    fs::remove_all(out);
    const std::string cmd = "'" + tool.string() + "' --content '" + content.string() + "' --out '" + out.string() + "' > /dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(out)) {
        if (!entry.is_regular_file()) continue;
        const fs::path relative = fs::relative(entry.path(), out);
        // read gives an empty string for a file it cannot open, so a generated file with text that
        // is absent from content fails here as a mismatch.
        EXPECT_EQ(read(entry.path()), read(content / relative))
            << "content/" << relative.string() << " is stale: run build/bin/contentgen and commit the result";
        ++files;
    }
    // The folders only the generator writes hold nothing it no longer writes: a mesh or a
    // template left behind by an older map would only weigh the repository down.
    for (const char* folder : {"World", "Truck", "Trailer", "Trucks", "Trailers", "Traffic", "Vehicles"})
        for (const auto& entry : fs::recursive_directory_iterator(content / "resources" / folder)) {
            if (!entry.is_regular_file()) continue;
            // Taken relative to content, not to the folder, so the path keeps its
            // "resources/Truck/..." start and can be looked up under out.
            const fs::path relative = fs::relative(entry.path(), content);
            EXPECT_TRUE(fs::exists(out / relative)) << "content/" << relative.string() << " is no longer generated: remove it";
        }
    fs::remove_all(out);
    // With no output the comparison loop would pass without comparing anything.
    EXPECT_GT(files, 0);
}

TEST(GeneratedContent, MatchesTheSources) { expectGeneratedMatch(); }

TEST(GeneratedContent, ChecksTheSourceTreeWhenRunOutsideCtest) {
    const char* set = std::getenv("LONGHAUL_CONTENT_DIR");
    // The value is copied before unsetenv, which may invalidate the pointer; afterwards set only
    // tells whether there was a value to restore.
    const std::string saved = set ? set : "";
    unsetenv("LONGHAUL_CONTENT_DIR");
    EXPECT_EQ(testing_support::GameContentFolder(), fs::path(LONGHAUL_SOURCE_DIR) / "content");
    expectGeneratedMatch();
    if (set) setenv("LONGHAUL_CONTENT_DIR", saved.c_str(), 1);
}

}  // namespace
