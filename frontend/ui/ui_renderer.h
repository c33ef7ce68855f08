#pragma once
// Draws a UI batch over the window's framebuffer at full resolution: one unlit program,
// alpha blending, scissor for clip rectangles, and no face culling (UI quads are wound
// y-down and would be culled as back faces).
#include <memory>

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

private:
    UiRenderer() = default;

    std::unique_ptr<ShaderProgram> program_;
    std::unique_ptr<Texture> white_;
    GLuint vao_ = 0, buffer_ = 0;
    size_t capacity_ = 0;  // vertices the buffer holds
};

}  // namespace frontend
