#pragma once
// Textures painted in code for the demo: asphalt with lane markings, grass, a paint stripe.
#include <memory>

#include "frontend/gl/texture.h"

namespace demo {

std::unique_ptr<frontend::Texture> asphaltTexture();
std::unique_ptr<frontend::Texture> grassTexture();
std::unique_ptr<frontend::Texture> stripePaintTexture();

}  // namespace demo
