// Draws the game's pictures and writes them with their sprite records; both are
// committed. Run it after changing a picture or a vehicle model in content/source:
//
//   build/bin/spritegen              rewrites content/resources/{Cockpit,Menu} of the source tree
//   build/bin/spritegen --out DIR    writes the same files under DIR/resources/{Cockpit,Menu}
//
// Each picture becomes <Set>/Textures/<Name>.png and the sprite covering all of it,
// <Set>/Sprites/<Name>.json, which the images name: the cockpit's keys and gauges, the
// menu's vehicle cards, map pins and marks, the garage's items and paints.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

#include "apps/spritegen/cockpit_sprites.h"
#include "apps/spritegen/garage_sprites.h"
#include "apps/spritegen/menu_sprites.h"

namespace fs = std::filesystem;

namespace {

std::string spriteRecord(const std::string& set, const std::string& name, const spritegen::Picture& picture) {
    return "{\"Sprite\": {\"texture\": \"" + set + "/Textures/" + name +
           "\", \"rect\": {\"x\": 0, \"y\": 0, \"width\": " + std::to_string(picture.width()) +
           ", \"height\": " + std::to_string(picture.height()) + "}}}\n";
}

// Writes one set; false (with a message) when a file cannot be written.
bool writeSet(const fs::path& content, const std::string& set, const std::vector<spritegen::NamedPicture>& pictures,
              int& written) {
    const fs::path folder = content / "resources" / set;
    fs::create_directories(folder / "Textures");
    fs::create_directories(folder / "Sprites");
    for (const auto& [name, picture] : pictures) {
        const fs::path png = folder / "Textures" / (name + ".png");
        if (!spritegen::SavePng(picture, png.string())) {
            std::fprintf(stderr, "spritegen: cannot write %s\n", png.c_str());
            return false;
        }
        std::ofstream json(folder / "Sprites" / (name + ".json"));
        json << spriteRecord(set, name, picture);
        if (!json) {
            std::fprintf(stderr, "spritegen: cannot write the sprite of %s\n", name.c_str());
            return false;
        }
        ++written;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const fs::path source = fs::path(LONGHAUL_SOURCE_DIR) / "content" / "source";
    fs::path content = fs::path(LONGHAUL_SOURCE_DIR) / "content";
    if (argc == 3 && std::string(argv[1]) == "--out") {
        content = argv[2];
    } else if (argc != 1) {
        std::fprintf(stderr, "usage: spritegen [--out DIR]\n");
        return 2;
    }
    int written = 0;
    try {
        if (!writeSet(content, "Cockpit", spritegen::CockpitPictures(), written) ||
            !writeSet(content, "Menu", spritegen::MenuPictures(source), written) ||
            !writeSet(content, "Menu", spritegen::GaragePictures(), written))
            return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "spritegen: %s\n", e.what());
        return 1;
    }
    std::printf("spritegen: %d pictures under %s\n", written, (content / "resources").c_str());
    return 0;
}
