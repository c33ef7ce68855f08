/*
 * Builds framebuffers that draw into a texture, handing one out only once the driver reports it
 * complete. Create joins a colour texture, and a depth renderbuffer if asked for, to a
 * framebuffer; later bind sends drawing there and bindColor lets a shader read the result. Each of
 * these steps needs the GL context current. scaledRenderSize is plain arithmetic and touches no GL
 * state.
 */
#include "frontend/gl/render_target.h"

#include <algorithm>

#include "engine/app/debug.h"

namespace frontend {

std::unique_ptr<RenderTarget> RenderTarget::Create(int width, int height, ColorFormat format, bool withDepth) {
    std::unique_ptr<RenderTarget> t(new RenderTarget());
    t->width_ = std::max(1, width);
    t->height_ = std::max(1, height);
    t->format_ = format;

    glGenTextures(1, &t->color_);
    glBindTexture(GL_TEXTURE_2D, t->color_);
    bool half = format == ColorFormat::Rgba16F;
    glTexImage2D(GL_TEXTURE_2D, 0, half ? GL_RGBA16F : GL_RGBA8, t->width_, t->height_, 0, GL_RGBA,
                 half ? GL_HALF_FLOAT : GL_UNSIGNED_BYTE, nullptr);
    // The default minification filter expects mipmaps; with only level 0 present the texture would
    // count as incomplete when sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    glGenFramebuffers(1, &t->framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, t->framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t->color_, 0);
    if (withDepth) {
        glGenRenderbuffers(1, &t->depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, t->depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, t->width_, t->height_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t->depth_);
    }
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // The window's framebuffer is left bound, not whichever was bound before, so a caller midway
    // through another target must bind it again.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        engine::Debug::LogError("render target {}x{} ({}) is not usable: framebuffer status 0x{:x}", t->width_,
                                t->height_, half ? "RGBA16F" : "RGBA8", status);
        // Dropping t here runs the destructor, which frees the GL objects already made.
        return nullptr;
    }
    return t;
}

RenderTarget::~RenderTarget() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
}

void RenderTarget::bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, width_, height_);
}

void RenderTarget::bindColor(int unit) const {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, color_);
}

PixelSize scaledRenderSize(int windowWidth, int windowHeight, float divisor) {
    if (!(divisor >= 1.0f)) divisor = 1.0f;  // also catches NaN
    // 1280x720 with divisor 1.5 gives 853x480, the 853.33 being cut.
    return {std::max(1, int(float(windowWidth) / divisor)), std::max(1, int(float(windowHeight) / divisor))};
}

}  // namespace frontend
