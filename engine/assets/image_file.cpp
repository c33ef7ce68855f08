#include "engine/assets/image_file.h"

// The decoder is compiled into this file only, so other users of stb cannot clash with it.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace engine {

std::unique_ptr<Texture> ReadImageFile(const std::string& file, std::string& error) {
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(file.c_str(), &w, &h, &channels, 4);
    if (!pixels) {
        error = std::string("cannot read the picture: ") + stbi_failure_reason();
        return nullptr;
    }
    auto tex = std::make_unique<Texture>();
    tex->width = w;
    tex->height = h;
    tex->rgba.assign(pixels, pixels + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(pixels);
    return tex;
}

}  // namespace engine
