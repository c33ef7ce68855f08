#pragma once
// One triangle that covers the viewport, for full-screen passes. Its vertex shader makes
// the corners from gl_VertexID, so it needs no vertex data.
#include <epoxy/gl.h>

namespace frontend {

class FullscreenTriangle {
public:
    FullscreenTriangle();
    ~FullscreenTriangle();
    FullscreenTriangle(const FullscreenTriangle&) = delete;
    FullscreenTriangle& operator=(const FullscreenTriangle&) = delete;

    // Vertex stage for every full-screen program; passes vUv (0..1) on. On the far plane,
    // a pass drawn after the opaque world with GL_LEQUAL shades only what nothing covers.
    static const char* vertexSource(bool onFarPlane = false);
    void draw() const;

private:
    GLuint vao_ = 0;  // the core profile wants one bound even without attributes
};

}  // namespace frontend
