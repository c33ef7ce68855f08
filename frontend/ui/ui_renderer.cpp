/*
 * Copies a batch's vertices into one reused buffer and issues a draw call for each of its draws,
 * with a single shader. Drawing to the window and into the scene share upload(), which leaves the
 * vertex array, program and blending set; each then sets its own matrix and puts back the state it
 * changed for itself. Draws without a texture read a white one, so plain colour needs no second
 * shader. Both ways of drawing need the GL context in which Create() ran.
 */
#include "frontend/ui/ui_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace frontend {

namespace {

constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uTransform;  // batch pixels to clip space
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uTransform * vec4(aPosition, 0.0, 1.0);
}
)";

constexpr const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

// How tall a draw's triangles stand, in batch pixels.
float drawHeight(const UiBatch& batch, const UiDraw& d) {
    float low = 1e30f, high = -1e30f;
    for (size_t i = d.first; i < d.first + d.count; ++i) {
        low = std::min(low, batch.vertices()[i].y);
        high = std::max(high, batch.vertices()[i].y);
    }
    // A draw without vertices leaves low above high and counts as 0.
    return high > low ? high - low : 0;
}

}  // namespace

std::unique_ptr<UiRenderer> UiRenderer::Create() {
    std::unique_ptr<UiRenderer> r(new UiRenderer());
    r->program_ = ShaderProgram::Build("UI", kVertex, kFragment);
    // The half-built renderer is destroyed here; its buffer and array names are still 0, which GL
    // ignores on deletion.
    if (!r->program_) return nullptr;
    r->program_->use();
    r->program_->set("uTexture", 0);
    r->white_ = Texture::Solid(255, 255, 255);
    glGenVertexArrays(1, &r->vao_);
    glGenBuffers(1, &r->buffer_);
    glBindVertexArray(r->vao_);
    glBindBuffer(GL_ARRAY_BUFFER, r->buffer_);
    // The locations must match the layout lines in kVertex, and the floats of each group must stay
    // adjacent in UiVertex.
    auto attribute = [](GLuint location, GLint count, size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, count, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                              reinterpret_cast<const void*>(offset));
    };
    attribute(0, 2, offsetof(UiVertex, x));
    attribute(1, 2, offsetof(UiVertex, u));
    attribute(2, 4, offsetof(UiVertex, r));
    glBindVertexArray(0);
    return r;
}

UiRenderer::~UiRenderer() {
    glDeleteBuffers(1, &buffer_);
    glDeleteVertexArrays(1, &vao_);
}

void UiRenderer::upload(const UiBatch& batch, bool inScene) {
    const auto& vertices = batch.vertices();
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    if (vertices.size() > capacity_) {
        // Twice the need, so a slowly growing UI does not reallocate each frame: 1000 vertices
        // reserve 2000. The buffer keeps its name, so the attribute pointers set in Create() stay
        // valid.
        capacity_ = vertices.size() * 2;
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(capacity_ * sizeof(UiVertex)), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(vertices.size() * sizeof(UiVertex)), vertices.data());
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that it adds up as coverage: 0.5 drawn over 0 leaves 0.5, where
    // the colour factors would leave 0.25.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    program_->use();
    if (sampled_)
        for (const UiDraw& d : batch.draws())
            // A world-space canvas's units are not the target's pixels: taken as large.
            if (d.texture) noteSampled(*sampled_, d.texture->id(), inScene ? 1e6f : drawHeight(batch, d));
}

void UiRenderer::draw(const UiBatch& batch, int pixelWidth, int pixelHeight) {
    if (batch.vertices().empty()) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, pixelWidth, pixelHeight);
    glDisable(GL_DEPTH_TEST);
    upload(batch, false);
    // Window pixels, y down, to clip space.
    engine::Matrix4x4 toClip;
    // x = 0 goes to -1 and x = pixelWidth to 1; y = 0 goes to 1, the top, and y = pixelHeight to
    // -1.
    toClip.at(0, 0) = 2.0f / float(pixelWidth);
    toClip.at(0, 3) = -1;
    toClip.at(1, 1) = -2.0f / float(pixelHeight);
    toClip.at(1, 3) = 1;
    program_->set("uTransform", toClip);
    for (const UiDraw& d : batch.draws()) {
        if (d.clipped) {
            // Scissor counts rows from the bottom of the window.
            int x0 = int(std::floor(d.clip.x)), y0 = int(std::floor(d.clip.y));
            // Rounded outwards so that partly covered pixels are kept: 10.4 to 20.2 becomes 10 to
            // 21.
            int x1 = int(std::ceil(d.clip.xMax())), y1 = int(std::ceil(d.clip.yMax()));
            glEnable(GL_SCISSOR_TEST);
            glScissor(x0, pixelHeight - y1, x1 - x0, y1 - y0);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        (d.texture ? d.texture : white_.get())->bind(0);
        glDrawArrays(GL_TRIANGLES, GLint(d.first), GLsizei(d.count));
    }
    // A scissor left on would also limit later clears of the framebuffer.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

void UiRenderer::drawInScene(const UiBatch& batch, const engine::Matrix4x4& toClip) {
    if (batch.vertices().empty()) return;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);  // see-through parts must not hide what is drawn after
    upload(batch, true);
    program_->set("uTransform", toClip);
    for (const UiDraw& d : batch.draws()) {
        (d.texture ? d.texture : white_.get())->bind(0);
        glDrawArrays(GL_TRIANGLES, GLint(d.first), GLsizei(d.count));
    }
    // With depth writes left off, a later depth clear would do nothing.
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

}  // namespace frontend
