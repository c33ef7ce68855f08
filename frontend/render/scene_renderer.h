#pragma once
// Draws a camera's view of the world into a render target: frustum culling, the sun's
// shadow pass, opaque surfaces grouped by program, material and mesh so state changes
// stay few, then transparent surfaces far to near.
#include <array>
#include <memory>
#include <vector>

#include "frontend/gl/render_target.h"
#include "frontend/gl/shader_program.h"
#include "frontend/gl/texture.h"
#include "frontend/render/bounds.h"
#include "frontend/render/scene_frame.h"
#include "frontend/render/shadow_map.h"

namespace frontend {

struct RenderStats {
    int visible = 0;
    int culled = 0;
    int drawCalls = 0;
    int shadowDrawCalls = 0;
    int programChanges = 0;
    int materialChanges = 0;
    int triangles = 0;
};

class SceneRenderer {
public:
    // Null when a program does not build (the log says which and why).
    static std::unique_ptr<SceneRenderer> Create();

    void render(const SceneFrame& frame, const RenderTarget& target);
    const RenderStats& stats() const { return stats_; }

private:
    SceneRenderer() = default;
    struct Visible {
        const DrawItem* item;
        float distance;  // from the camera, for transparent ordering
    };
    bool drawShadowCasters(const SceneFrame& frame, engine::Matrix4x4& lookup);
    void drawSurfaces(const SceneFrame& frame, const std::vector<Visible>& list, const engine::Matrix4x4& shadow,
                      bool shadowsOn);
    void setFrameUniforms(ShaderProgram& p, const SceneFrame& frame, const engine::Matrix4x4& shadow, bool shadowsOn);
    void setMaterialUniforms(ShaderProgram& p, const SurfaceMaterial& m);

    std::array<std::unique_ptr<ShaderProgram>, 3> surfacePrograms_;
    std::unique_ptr<ShaderProgram> casterProgram_;
    std::unique_ptr<ShadowMap> shadowMap_;
    std::unique_ptr<Texture> white_;
    std::vector<Visible> opaque_, transparent_;
    RenderStats stats_;
};

}  // namespace frontend
