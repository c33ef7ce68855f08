#pragma once
// The world is drawn into a target of the render resolution; the compositor applies the
// post effects (exposure, bloom) and scales it up into the window, where the UI is then
// drawn at full resolution.
#include <memory>

#include "frontend/gl/fullscreen_triangle.h"
#include "frontend/gl/render_target.h"
#include "frontend/gl/shader_program.h"

namespace frontend {

struct PostSettings {
    float exposure = 0;  // in stops: the picture is multiplied by 2^exposure
    bool bloom = false;
    float bloomThreshold = 1.0f;
    float bloomIntensity = 0.5f;
};

class FrameCompositor {
public:
    static std::unique_ptr<FrameCompositor> Create();

    // The world target at the render size, made again when the size changes. Floating
    // point where the driver allows, so emission above white can bloom.
    RenderTarget& worldTarget(PixelSize size);
    // Draws the world target into the window's framebuffer (bound afterwards).
    void present(const PostSettings& post, int windowPixelWidth, int windowPixelHeight);

private:
    FrameCompositor() = default;
    void blurBloom(const PostSettings& post);

    std::unique_ptr<ShaderProgram> brightPass_, blur_, composite_;
    std::unique_ptr<RenderTarget> world_, bloomA_, bloomB_;
    std::unique_ptr<FullscreenTriangle> triangle_;
};

}  // namespace frontend
