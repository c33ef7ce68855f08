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
    // The effects the compositor applies (bloom with an intensity above 0).
    bool bloomShown() const { return bloom && bloomIntensity > 0; }
    float exposure = 0;  // in stops: the picture is multiplied by 2^exposure
    bool bloom = false;
    float bloomThreshold = 1.0f;
    float bloomIntensity = 0.5f;
};

class FrameCompositor {
public:
    static std::unique_ptr<FrameCompositor> Create();

    // Whether the world needs a floating-point picture under these effects: bloom picks out
    // what is brighter than white, and an exposure gain would show the steps of an 8-bit
    // picture in the dark. Without them the window's 8 bits are all there is to show, and an
    // 8-bit world picture costs the software renderer much less to draw and to scale up.
    static bool needsHighRange(const PostSettings& post);
    // The world target at the render size, made again when the size or the range changes.
    RenderTarget& worldTarget(PixelSize size, bool highRange = true);
    // Draws the world target into the window's framebuffer (bound afterwards).
    void present(const PostSettings& post, int windowPixelWidth, int windowPixelHeight);

private:
    FrameCompositor() = default;
    void blurBloom(const PostSettings& post);

    std::unique_ptr<ShaderProgram> brightPass_, blur_, composite_;
    std::unique_ptr<RenderTarget> world_, bloomA_, bloomB_;
    std::unique_ptr<FullscreenTriangle> triangle_;
    bool halfFloatRefused_ = false;
};

}  // namespace frontend
