#pragma once
// An off-screen framebuffer with a colour texture and optionally a depth buffer: the
// reduced-resolution world picture, the bloom chain, and render textures of cameras.
#include <epoxy/gl.h>

#include <memory>

namespace frontend {

enum class ColorFormat { Rgba8, Rgba16F };

class RenderTarget {
public:
    // Null, with a log line, when the driver cannot make this kind of target.
    static std::unique_ptr<RenderTarget> Create(int width, int height, ColorFormat format, bool withDepth);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // Binds it for drawing and sets the viewport to the whole target.
    void bind() const;
    void bindColor(int unit) const;

    GLuint framebuffer() const { return framebuffer_; }
    GLuint colorTexture() const { return color_; }
    int width() const { return width_; }
    int height() const { return height_; }
    ColorFormat format() const { return format_; }
    bool hasDepth() const { return depth_ != 0; }

private:
    RenderTarget() = default;

    GLuint framebuffer_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
    ColorFormat format_ = ColorFormat::Rgba8;
};

// The size the world is drawn at for a render-resolution divisor (1, 1.5, 2...): the
// window size divided and truncated, never below one pixel.
struct PixelSize {
    int width = 0, height = 0;
    bool operator==(const PixelSize&) const = default;
};
PixelSize scaledRenderSize(int windowWidth, int windowHeight, float divisor);

}  // namespace frontend
