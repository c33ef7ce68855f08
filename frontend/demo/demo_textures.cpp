/*
 * Paints three square textures texel by texel from small colour functions and uploads them as
 * repeating, mipmapped RGBA. Grain comes from the engine's shared random generator, so the
 * pictures depend on its state, and on the order in which the textures are made.
 */
#include "frontend/demo/demo_textures.h"

#include <cstdint>
#include <vector>

#include "engine/math/random.h"

namespace demo {

using frontend::Texture;
using frontend::TextureFormat;

namespace {

constexpr int kSize = 128;

std::unique_ptr<Texture> paint(auto&& colourAt) {
    std::vector<std::uint8_t> px(kSize * kSize * 4);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            auto [r, g, b] = colourAt(float(x) / kSize, float(y) / kSize);
            std::uint8_t* p = &px[size_t(y * kSize + x) * 4];
            // The casts would wrap outside 0 to 255, so colours plus grain must stay within it;
            // the brightest here is 225 + 12 = 237.
            p[0] = std::uint8_t(r), p[1] = std::uint8_t(g), p[2] = std::uint8_t(b), p[3] = 255;
        }
    return Texture::Create(kSize, kSize, TextureFormat::Rgba8, px.data(), {.repeat = true, .mipmaps = true});
}

struct Rgb {
    int r, g, b;
};

}  // namespace

std::unique_ptr<Texture> asphaltTexture() {
    return paint([](float u, float v) {
        int grain = int(engine::Random::Range(-12.0f, 12.0f));
        bool edge = u < 0.05f || u > 0.95f;
        // The edge lines ignore v and run unbroken as the texture repeats, while the dash fills
        // only half of v, leaving equal gaps.
        bool dash = u > 0.485f && u < 0.515f && v < 0.5f;
        if (edge || dash) return Rgb{225 + grain, 225 + grain, 215 + grain};
        return Rgb{62 + grain, 64 + grain, 68 + grain};
    });
}

std::unique_ptr<Texture> grassTexture() {
    return paint([](float, float) {
        int grain = int(engine::Random::Range(-18.0f, 18.0f));
        return Rgb{78 + grain, 118 + grain, 52 + grain / 2};
    });
}

std::unique_ptr<Texture> stripePaintTexture() {
    // Mid grey leaves the base colour as it is; the band darkens it.
    return paint([](float, float v) { return v > 0.55f && v < 0.7f ? Rgb{40, 40, 60} : Rgb{128, 128, 128}; });
}

}  // namespace demo
