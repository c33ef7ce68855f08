#pragma once
// The sun's depth map for hard shadows, and the light projection that covers the ground
// ahead of the camera.
#include <epoxy/gl.h>

#include <memory>

#include "engine/math/matrix.h"

namespace frontend {

class ShadowMap {
public:
    static std::unique_ptr<ShadowMap> Create(int resolution);
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // Binds the depth framebuffer, sets the viewport and clears it.
    void beginCasters() const;
    void bindDepth(int unit) const;
    int resolution() const { return resolution_; }

private:
    ShadowMap() = default;

    GLuint framebuffer_ = 0, depth_ = 0;
    int resolution_ = 0;
};

// The sun's view-projection covering a sphere of radius around focus, with room behind it
// for tall casters; snapped to whole texels so shadow edges do not crawl as the camera moves.
engine::Matrix4x4 sunViewProjection(engine::Vector3 sunDirection, engine::Vector3 focus, float radius,
                                    int resolution);
// Maps clip space -1..1 to the 0..1 texture and depth range of the shadow lookup.
engine::Matrix4x4 shadowLookup(const engine::Matrix4x4& sunViewProjection);

}  // namespace frontend
