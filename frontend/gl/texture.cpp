/*
 * Creates 2D textures from 8-bit pixels, refreshes parts of them and binds them for sampling.
 * Create uploads level 0 and, when mipmaps are wanted and pixels are given, builds the smaller
 * levels on the CPU; update replaces a region and lets GL rebuild the levels. The destructor
 * deletes the GL texture unless the object came from View, which only borrows the name. The calls
 * change the binding of the active texture unit and do not restore it.
 */
#include "frontend/gl/texture.h"

#include <algorithm>
#include <vector>

namespace frontend {

namespace {

GLenum uploadFormat(TextureFormat f) { return f == TextureFormat::Alpha8 ? GL_RED : GL_RGBA; }

// The next smaller mipmap level: each texel the mean of the (up to) 2x2 it covers, as the
// GL's own box filter does. Made here rather than by glGenerateMipmap, which a software
// driver runs as a blit whose program it compiles on first use of each kind of texture:
// 75-100 ms on the main thread, the first time a region's pictures come into view.
std::vector<std::uint8_t> halve(const std::uint8_t* src, int width, int height, int channels, int& outWidth,
                                int& outHeight) {
    // Odd sizes round down: a width of 5 gives 2 texels, made from columns 0 to 3, and column 4 is
    // left out.
    outWidth = std::max(1, width / 2);
    outHeight = std::max(1, height / 2);
    std::vector<std::uint8_t> out(size_t(outWidth) * size_t(outHeight) * size_t(channels));
    for (int y = 0; y < outHeight; ++y) {
        // The clamp matters once a side is down to 1: both rows are then row 0, which counts
        // twice, so dividing by 4 still gives the mean.
        const int y0 = std::min(2 * y, height - 1), y1 = std::min(2 * y + 1, height - 1);
        for (int x = 0; x < outWidth; ++x) {
            const int x0 = std::min(2 * x, width - 1), x1 = std::min(2 * x + 1, width - 1);
            for (int c = 0; c < channels; ++c) {
                auto at = [&](int px, int py) { return unsigned(src[(size_t(py) * size_t(width) + size_t(px)) * size_t(channels) + size_t(c)]); };
                unsigned sum = at(x0, y0) + at(x1, y0) + at(x0, y1) + at(x1, y1);
                // Adding 2 rounds to nearest: 1, 2, 2 and 2 sum to 7 and give 2, where plain
                // division would give 1.
                out[(size_t(y) * size_t(outWidth) + size_t(x)) * size_t(channels) + size_t(c)] = std::uint8_t((sum + 2) / 4);
            }
        }
    }
    return out;
}

// Expects the texture to be bound and the unpack alignment to be 1, as Create leaves them.
void uploadMipmaps(const std::uint8_t* pixels, int width, int height, TextureFormat format) {
    const int channels = format == TextureFormat::Alpha8 ? 1 : 4;
    const GLint internal = format == TextureFormat::Alpha8 ? GL_R8 : GL_RGBA8;
    std::vector<std::uint8_t> level;
    const std::uint8_t* above = pixels;
    // Runs until both sides are 1, since a mipmap filter needs the full chain: 8x2 gives 4x1, 2x1
    // and 1x1 as levels 1 to 3.
    for (int i = 1; width > 1 || height > 1; ++i) {
        int w = 0, h = 0;
        std::vector<std::uint8_t> next = halve(above, width, height, channels, w, h);
        glTexImage2D(GL_TEXTURE_2D, i, internal, w, h, 0, uploadFormat(format), GL_UNSIGNED_BYTE, next.data());
        // The old level may be released only now, because above pointed into it while halve was
        // reading.
        level = std::move(next);
        above = level.data();
        width = w;
        height = h;
    }
}

}  // namespace

std::unique_ptr<Texture> Texture::Create(int width, int height, TextureFormat format, const std::uint8_t* pixels,
                                         TextureOptions options) {
    std::unique_ptr<Texture> t(new Texture());
    t->width_ = width;
    t->height_ = height;
    t->format_ = format;
    t->mipmaps_ = options.mipmaps;
    glGenTextures(1, &t->id_);
    glBindTexture(GL_TEXTURE_2D, t->id_);
    // Rows are packed without padding. With GL's default alignment of 4, an Alpha8 row 5 texels
    // wide would be read as 8 bytes and the picture would shear.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, format == TextureFormat::Alpha8 ? GL_R8 : GL_RGBA8, width, height, 0,
                 uploadFormat(format), GL_UNSIGNED_BYTE, pixels);
    if (format == TextureFormat::Alpha8) {
        // The single stored channel is read as alpha, with red, green and blue fixed at one.
        const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    }
    GLint wrap = options.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    GLint mag = options.smooth ? GL_LINEAR : GL_NEAREST;
    GLint min = options.mipmaps ? (options.smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST) : mag;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    if (options.mipmaps && pixels) uploadMipmaps(pixels, width, height, format);
    return t;
}

std::unique_ptr<Texture> Texture::Solid(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    const std::uint8_t pixel[4] = {r, g, b, a};
    return Create(1, 1, TextureFormat::Rgba8, pixel, {.repeat = true, .smooth = false});
}

std::unique_ptr<Texture> Texture::View(GLuint id, int width, int height) {
    std::unique_ptr<Texture> t(new Texture());
    t->id_ = id;
    t->width_ = width;
    t->height_ = height;
    // Keeps the destructor from deleting a texture that belongs to another object.
    t->owned_ = false;
    return t;
}

Texture::~Texture() {
    if (owned_) glDeleteTextures(1, &id_);
}

void Texture::update(int x, int y, int width, int height, const std::uint8_t* pixels, int rowLength) {
    glBindTexture(GL_TEXTURE_2D, id_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rowLength);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, uploadFormat(format_), GL_UNSIGNED_BYTE, pixels);
    // Row length is global GL state; left set, it would make the next Create step through its
    // tightly packed rows wrongly.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    if (mipmaps_) glGenerateMipmap(GL_TEXTURE_2D);
}

void Texture::bind(int unit) const {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, id_);
}

}  // namespace frontend
