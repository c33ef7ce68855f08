/*
 * Decodes picture files with stb_image and wraps the pixels in textures. ReadImageFile() first
 * asks ReadAhead for a picture decoded earlier and decodes on the spot when there is none; either
 * way a failure arrives as text in the picture's error.
 */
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

#include "engine/content/read_ahead.h"

namespace engine {

DecodedPicture DecodePictureFile(const std::string& file) {
    DecodedPicture out;
    int channels = 0;
    // The final 4 asks for four channels whatever the file holds, so RGB pictures gain an alpha
    // byte.
    unsigned char* pixels = stbi_load(file.c_str(), &out.width, &out.height, &channels, 4);
    if (!pixels) {
        out.error = std::string("cannot read the picture: ") + stbi_failure_reason();
        return out;
    }
    // Copied because the buffer belongs to stb. A 640 by 480 picture takes 1228800 bytes.
    out.rgba.assign(pixels, pixels + static_cast<std::size_t>(out.width) * out.height * 4);
    stbi_image_free(pixels);
    return out;
}

std::unique_ptr<Texture> ReadImageFile(const std::string& file, std::string& error) {
    DecodedPicture picture;
    if (!ReadAhead::TakePicture(file, picture)) picture = DecodePictureFile(file);
    // The caller's error is written only on failure; success leaves it as it was.
    if (!picture.error.empty()) {
        error = picture.error;
        return nullptr;
    }
    auto tex = std::make_unique<Texture>();
    tex->width = picture.width;
    tex->height = picture.height;
    tex->rgba = std::move(picture.rgba);
    return tex;
}

}  // namespace engine
