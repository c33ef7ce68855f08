// Draws the cockpit's pictures and writes them with their sprite records; both are
// committed. Run it after changing a picture:
//
//   build/bin/spritegen              rewrites content/resources/Cockpit of the source tree
//   build/bin/spritegen --out DIR    writes the same files under DIR/resources/Cockpit
//
// Each picture becomes Cockpit/Textures/<Name>.png and the sprite covering all of it,
// Cockpit/Sprites/<Name>.json, which the cockpit's images name.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "apps/spritegen/cockpit_sprites.h"

namespace fs = std::filesystem;

namespace {

std::string spriteRecord(const std::string& name, const spritegen::Picture& picture) {
    return "{\"Sprite\": {\"texture\": \"Cockpit/Textures/" + name + "\", \"rect\": {\"x\": 0, \"y\": 0, \"width\": " +
           std::to_string(picture.width()) + ", \"height\": " + std::to_string(picture.height()) + "}}}\n";
}

}  // namespace

int main(int argc, char** argv) {
    fs::path content = fs::path(LONGHAUL_SOURCE_DIR) / "content";
    if (argc == 3 && std::string(argv[1]) == "--out") {
        content = argv[2];
    } else if (argc != 1) {
        std::fprintf(stderr, "usage: spritegen [--out DIR]\n");
        return 2;
    }
    const fs::path cockpit = content / "resources" / "Cockpit";
    fs::create_directories(cockpit / "Textures");
    fs::create_directories(cockpit / "Sprites");
    int written = 0;
    for (const auto& [name, picture] : spritegen::CockpitPictures()) {
        const fs::path png = cockpit / "Textures" / (name + ".png");
        if (!spritegen::SavePng(picture, png.string())) {
            std::fprintf(stderr, "spritegen: cannot write %s\n", png.c_str());
            return 1;
        }
        std::ofstream json(cockpit / "Sprites" / (name + ".json"));
        json << spriteRecord(name, picture);
        if (!json) {
            std::fprintf(stderr, "spritegen: cannot write the sprite of %s\n", name.c_str());
            return 1;
        }
        ++written;
    }
    std::printf("spritegen: %d pictures under %s\n", written, cockpit.c_str());
    return 0;
}
