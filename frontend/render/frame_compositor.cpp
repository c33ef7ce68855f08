/*
 * Turns the drawn world picture into the window's picture. The caller gets the target from
 * worldTarget, draws the world into it and then calls present. That extracts and blurs the bright
 * parts at quarter size when bloom shows, then adds them to the scene and applies the exposure in
 * one fullscreen draw. World and bloom targets are rebuilt together, so their sizes and formats
 * stay matched.
 */
#include "frontend/render/frame_compositor.h"

#include <cmath>

namespace frontend {

namespace {

// The soft knee fades bloom in around the threshold instead of switching it on. With a threshold
// of 1 the knee is 0.5: brightness 0.5 gives nothing, 1.0 gives about 0.125, and at 1.5 the curve
// meets the straight line bright - threshold at 0.5. The small constants keep black pixels and a
// zero threshold from dividing by zero.
constexpr const char* kBrightPass = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uScene;
uniform vec2 uTexel;
uniform float uThreshold;
out vec4 fragColor;
void main() {
    // Four bilinear taps average a 4x4 block: the quarter-size picture does not shimmer.
    vec3 c = texture(uScene, vUv + uTexel * vec2(-1.0, -1.0)).rgb + texture(uScene, vUv + uTexel * vec2(1.0, -1.0)).rgb
           + texture(uScene, vUv + uTexel * vec2(-1.0, 1.0)).rgb + texture(uScene, vUv + uTexel * vec2(1.0, 1.0)).rgb;
    c *= 0.25;
    float bright = max(c.r, max(c.g, c.b));
    float knee = 0.5 * uThreshold;
    float soft = clamp(bright - uThreshold + knee, 0.0, 2.0 * knee);
    soft = soft * soft / (4.0 * knee + 0.0001);
    fragColor = vec4(c * max(soft, bright - uThreshold) / max(bright, 0.0001), 1.0);
}
)";

constexpr const char* kBlur = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uStep;
out vec4 fragColor;
void main() {
    // Nine-tap Gaussian in five bilinear reads.
    vec3 c = texture(uSource, vUv).rgb * 0.2270270;
    c += (texture(uSource, vUv + uStep * 1.3846154).rgb + texture(uSource, vUv - uStep * 1.3846154).rgb) * 0.3162162;
    c += (texture(uSource, vUv + uStep * 3.2307692).rgb + texture(uSource, vUv - uStep * 3.2307692).rgb) * 0.0702703;
    fragColor = vec4(c, 1.0);
}
)";

constexpr const char* kComposite = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uScene;
uniform sampler2D uBloom;
uniform float uBloomIntensity;
uniform float uExposureScale;
out vec4 fragColor;
void main() {
    vec3 c = texture(uScene, vUv).rgb;
    if (uBloomIntensity > 0.0) c += texture(uBloom, vUv).rgb * uBloomIntensity;
    fragColor = vec4(c * uExposureScale, 1.0);
}
)";

}  // namespace

// Returns null when one of the three programs fails to build, so the other methods use them
// unchecked.
std::unique_ptr<FrameCompositor> FrameCompositor::Create() {
    std::unique_ptr<FrameCompositor> c(new FrameCompositor());
    const char* vs = FullscreenTriangle::vertexSource();
    c->brightPass_ = ShaderProgram::Build("BloomBrightPass", vs, kBrightPass);
    c->blur_ = ShaderProgram::Build("BloomBlur", vs, kBlur);
    c->composite_ = ShaderProgram::Build("Composite", vs, kComposite);
    if (!c->brightPass_ || !c->blur_ || !c->composite_) return nullptr;
    // Sampler units are stored in the program, so setting them once here is enough.
    c->composite_->use();
    c->composite_->set("uScene", 0);
    c->composite_->set("uBloom", 1);
    c->triangle_ = std::make_unique<FullscreenTriangle>();
    return c;
}

bool FrameCompositor::needsHighRange(const PostSettings& post) {
    // 0.01 stops is a gain of about 0.7 percent, too little to pay for a floating-point target.
    return post.bloomShown() || std::abs(post.exposure) > 0.01f;
}

RenderTarget& FrameCompositor::worldTarget(PixelSize size, bool highRange) {
    const ColorFormat wanted = highRange ? ColorFormat::Rgba16F : ColorFormat::Rgba8;
    // Once floating point was refused, an 8-bit target counts as a match for a high-range request;
    // otherwise each call would build the targets again.
    if (!world_ || world_->width() != size.width || world_->height() != size.height ||
        (world_->format() != wanted && !(highRange && halfFloatRefused_))) {
        world_ = RenderTarget::Create(size.width, size.height, wanted, true);
        // A driver without floating-point targets still gets a picture, without bloom's range.
        if (!world_ && highRange) {
            halfFloatRefused_ = true;
            world_ = RenderTarget::Create(size.width, size.height, ColorFormat::Rgba8, true);
        }
        ColorFormat bloomFormat = world_->format();
        // A 1920 by 1080 world gets 480 by 270 bloom targets; the floor of 1 covers worlds under
        // four pixels wide or high.
        int bw = std::max(1, size.width / 4), bh = std::max(1, size.height / 4);
        bloomA_ = RenderTarget::Create(bw, bh, bloomFormat, false);
        bloomB_ = RenderTarget::Create(bw, bh, bloomFormat, false);
    }
    return *world_;
}

void FrameCompositor::blurBloom(const PostSettings& post) {
    bloomA_->bind();
    brightPass_->use();
    brightPass_->set("uScene", 0);
    // The step is a texel of the full-size world, not of the quarter-size target being drawn,
    // because the taps read the world.
    brightPass_->set("uTexel", engine::Vector2{1.0f / float(world_->width()), 1.0f / float(world_->height())});
    brightPass_->set("uThreshold", post.bloomThreshold);
    world_->bindColor(0);
    triangle_->draw();

    // The blur runs across from A into B, then down from B back into A, since a target cannot be
    // read while it is drawn to. The result ends in bloomA_, where present looks for it.
    blur_->use();
    blur_->set("uSource", 0);
    engine::Vector2 texel{1.0f / float(bloomA_->width()), 1.0f / float(bloomA_->height())};
    bloomB_->bind();
    blur_->set("uStep", engine::Vector2{texel.x, 0});
    bloomA_->bindColor(0);
    triangle_->draw();
    bloomA_->bind();
    blur_->set("uStep", engine::Vector2{0, texel.y});
    bloomB_->bindColor(0);
    triangle_->draw();
}

void FrameCompositor::present(const PostSettings& post, int windowPixelWidth, int windowPixelHeight) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, windowPixelWidth, windowPixelHeight);
    if (!world_) {  // nothing was drawn this frame
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        return;
    }
    bool bloom = post.bloomShown() && bloomA_ && bloomB_;
    if (bloom) blurBloom(post);

    // blurBloom left a bloom target bound, so the window and its viewport are set again.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, windowPixelWidth, windowPixelHeight);
    composite_->use();
    // Zero makes the shader skip uBloom, so whatever is bound to unit 1 does not matter then.
    composite_->set("uBloomIntensity", bloom ? post.bloomIntensity : 0.0f);
    composite_->set("uExposureScale", std::exp2(post.exposure));
    world_->bindColor(0);
    if (bloom) bloomA_->bindColor(1);
    triangle_->draw();
}

}  // namespace frontend
