#pragma once
// Pictures on disk (PNG, JPEG, TGA...) read into textures.
#include <memory>
#include <string>

#include "engine/assets/asset.h"

namespace engine {

// The picture as an RGBA8 texture, or null with the reason in error.
std::unique_ptr<Texture> ReadImageFile(const std::string& file, std::string& error);

}  // namespace engine
