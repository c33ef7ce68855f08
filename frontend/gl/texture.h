#pragma once
// A 2D texture on the GPU. Alpha-only textures (the glyph atlas) are read by the shaders
// as white with that alpha, so text and images share the UI program.
#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace frontend {

enum class TextureFormat { Rgba8, Alpha8 };

// The textures a frame's drawing read, by GL name, with the largest size in pixels of the
// target they were drawn into at which each showed (an object's bounding diameter, or the
// UI image's height): a camera's picture that nothing showed need not be drawn again, and
// one that shows small need not hold details too small to show.
using SampledTextures = std::unordered_map<GLuint, float>;
inline void noteSampled(SampledTextures& sampled, GLuint texture, float pixels) {
    auto [it, added] = sampled.try_emplace(texture, pixels);
    if (!added && pixels > it->second) it->second = pixels;
}

struct TextureOptions {
    bool repeat = false;   // wrap instead of clamping at the edges
    bool smooth = true;    // bilinear filtering
    bool mipmaps = false;  // for textures seen at a distance (ground, road)
};

class Texture {
public:
    // pixels may be null (contents undefined until updated); rows are tightly packed.
    static std::unique_ptr<Texture> Create(int width, int height, TextureFormat format, const std::uint8_t* pixels,
                                           TextureOptions options = {});
    // A 1x1 texture of one colour: the stand-in when a material has no texture.
    static std::unique_ptr<Texture> Solid(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255);
    // Another object's GL texture (a render target's colour) seen as a texture, without
    // taking it over: materials and UI images then sample what a camera drew.
    static std::unique_ptr<Texture> View(GLuint id, int width, int height);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Replaces a region; rowLength is the source's row length in pixels.
    void update(int x, int y, int width, int height, const std::uint8_t* pixels, int rowLength);
    void bind(int unit) const;

    GLuint id() const { return id_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    Texture() = default;

    GLuint id_ = 0;
    int width_ = 0, height_ = 0;
    TextureFormat format_ = TextureFormat::Rgba8;
    bool mipmaps_ = false;
    bool owned_ = true;
};

}  // namespace frontend
