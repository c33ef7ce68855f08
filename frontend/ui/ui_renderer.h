#pragma once
// Draws a UI batch over the window's framebuffer at full resolution: one unlit program,
// alpha blending, scissor for clip rectangles, and no face culling (UI quads are wound
// y-down and would be culled as back faces). A world-space canvas's batch is drawn into the
// scene's target instead, placed by a matrix and depth-tested against the scene.
#include <memory>

#include "engine/math/matrix.h"
#include "frontend/gl/shader_program.h"
#include "frontend/gl/texture.h"
#include "frontend/ui/ui_batch.h"

namespace frontend {

class UiRenderer {
public:
    static std::unique_ptr<UiRenderer> Create();
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    void draw(const UiBatch& batch, int pixelWidth, int pixelHeight);
    // Into the bound target; toClip takes batch pixels to clip space. No clip rectangles.
    void drawInScene(const UiBatch& batch, const engine::Matrix4x4& toClip);
    // Where the textures that the drawn batches read are noted from now on; null: nowhere.
    void noteSampledIn(SampledTextures* into) { sampled_ = into; }

private:
    UiRenderer() = default;
    // Fills the vertex buffer and sets the state both kinds of drawing share.
    void upload(const UiBatch& batch, bool inScene);

    std::unique_ptr<ShaderProgram> program_;
    std::unique_ptr<Texture> white_;
    GLuint vao_ = 0, buffer_ = 0;
    size_t capacity_ = 0;  // vertices the buffer holds
    SampledTextures* sampled_ = nullptr;
};

}  // namespace frontend
