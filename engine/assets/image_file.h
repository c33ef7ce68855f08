#pragma once
// Pictures on disk (PNG, JPEG, TGA...) read into textures.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset.h"

namespace engine {

struct DecodedPicture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    std::string error;  // empty when decoded
};

// The picture's pixels as RGBA8; safe on any thread (content read ahead decodes with it).
DecodedPicture DecodePictureFile(const std::string& file);

// The picture as an RGBA8 texture, or null with the reason in error.
std::unique_ptr<Texture> ReadImageFile(const std::string& file, std::string& error);

}  // namespace engine
