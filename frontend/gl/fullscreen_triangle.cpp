/*
 * Covers the viewport with one triangle made from vertex numbers alone; draw expects the program
 * to be in use already.
 */
#include "frontend/gl/fullscreen_triangle.h"

#include <string>

namespace frontend {

FullscreenTriangle::FullscreenTriangle() { glGenVertexArrays(1, &vao_); }

FullscreenTriangle::~FullscreenTriangle() { glDeleteVertexArrays(1, &vao_); }

namespace {
std::string vertexAtDepth(const char* depth) {
    // Vertices 0, 1, 2 give corners (0,0), (2,0), (0,2), so clip positions (-1,-1), (3,-1),
    // (-1,3).
    return std::string(R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, )") +
           depth + ", 1.0);\n}\n";
}
}  // namespace

const char* FullscreenTriangle::vertexSource(bool onFarPlane) {
    // Static, so the returned pointer outlives the call.
    static const std::string nearSource = vertexAtDepth("0.0"), farSource = vertexAtDepth("1.0");
    return (onFarPlane ? farSource : nearSource).c_str();
}

void FullscreenTriangle::draw() const {
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

}  // namespace frontend
