#include "frontend/gl/texture.h"

namespace frontend {

namespace {

GLenum uploadFormat(TextureFormat f) { return f == TextureFormat::Alpha8 ? GL_RED : GL_RGBA; }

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
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, format == TextureFormat::Alpha8 ? GL_R8 : GL_RGBA8, width, height, 0,
                 uploadFormat(format), GL_UNSIGNED_BYTE, pixels);
    if (format == TextureFormat::Alpha8) {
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
    if (options.mipmaps && pixels) glGenerateMipmap(GL_TEXTURE_2D);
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
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    if (mipmaps_) glGenerateMipmap(GL_TEXTURE_2D);
}

void Texture::bind(int unit) const {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, id_);
}

}  // namespace frontend
