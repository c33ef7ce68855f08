#pragma once
// Draws a camera's view of the world into a render target: frustum culling, the sun's
// shadow pass, opaque surfaces grouped by program, material and mesh so state changes
// stay few, then transparent surfaces far to near and from both sides. Objects that share
// a mesh, a sub-mesh and a material are drawn as one instanced call. Flat things (ground,
// roads, markings) cast no shadow: nothing stands under them to receive it.
#include <array>
#include <memory>
#include <vector>

#include "frontend/gl/mesh_cache.h"
#include "frontend/gl/render_target.h"
#include "frontend/gl/shader_program.h"
#include "frontend/gl/texture.h"
#include "frontend/render/bounds.h"
#include "frontend/render/scene_frame.h"
#include "frontend/render/shadow_map.h"
#include "frontend/render/sky_pass.h"
#include "frontend/render/surface_shaders.h"

namespace frontend {

struct RenderStats {
    int visible = 0;
    int culled = 0;
    int drawCalls = 0;
    int shadowCasters = 0;
    int shadowDrawCalls = 0;
    int programChanges = 0;
    int materialChanges = 0;
    int triangles = 0;
};

class SceneRenderer {
public:
    // Null when a program does not build (the log says which and why).
    static std::unique_ptr<SceneRenderer> Create();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // A frame of the game: beginFrame, then drawShadows with the main view, whose sun shadow
    // map every camera drawn until the next beginFrame then uses (mirrors and screens do not
    // draw one of their own). Without drawShadows each render draws its own map.
    void beginFrame();
    void drawShadows(const SceneFrame& mainView);
    // A cab view (a mirror, the navigation screen) is drawn with the cheap cab-view program.
    void render(const SceneFrame& frame, const RenderTarget& target, bool cabView = false);
    // Draws one frame of every kind off screen, so no program is first compiled mid-game.
    void warmUp();
    const RenderStats& stats() const { return stats_; }
    // Where the textures that the drawn surfaces read are noted from now on; null: nowhere.
    void noteSampledIn(SampledTextures* into) { sampled_ = into; }
    // Sun shadow maps drawn since beginFrame.
    int shadowMapsThisFrame() const { return shadowMaps_; }

private:
    SceneRenderer() = default;
    struct Visible {
        const DrawItem* item;
        float distance;  // along the view, for transparent ordering
    };
    // A list's place in the frame's instance buffer.
    struct Pass {
        std::vector<Visible> list;
        size_t firstInstance = 0;
    };
    engine::Matrix4x4 sunFor(const SceneFrame& frame);
    void gatherCasters(const SceneFrame& frame, const engine::Matrix4x4& sun);
    // The camera's visible surfaces; objects smaller than about a pixel of the target are left out.
    void gather(const SceneFrame& frame, int targetHeight);
    static constexpr int kDepthFirstPixels = 200 * 1000;
    static constexpr float kSmallestPixels = 0.75f;  // radius in pixels
    void uploadInstances();
    void bindInstances(const GpuMesh& mesh, size_t firstInstance);
    // One instanced draw of a run of the frame's instances.
    void drawRun(const GpuMesh& mesh, IndexRange r, size_t firstInstance, size_t instances);
    void drawCasters(const engine::Matrix4x4& sun);
    void drawDepth(const engine::Matrix4x4& viewProjection, const Pass& pass);
    // Depth only, runs of one shape instanced together; returns the draw calls made.
    int drawShapes(const engine::Matrix4x4& viewProjection, const Pass& pass);
    void drawSurfaces(const SceneFrame& frame, const Pass& pass, bool grouped, const engine::Matrix4x4& shadow,
                      bool shadowsOn, bool cabView);
    void setFrameUniforms(ShaderProgram& p, const SceneFrame& frame, const engine::Matrix4x4& shadow, bool shadowsOn);
    void setSpotUniforms(ShaderProgram& p, const SceneLighting& light, engine::Vector3 camera);
    void setPointUniforms(ShaderProgram& p, const SceneLighting& light, engine::Vector3 camera);
    void setMaterialUniforms(ShaderProgram& p, const SurfaceMaterial& m);

    // By variant, without and with lamps, without and with shadows (some share one program).
    std::array<std::array<std::array<std::shared_ptr<ShaderProgram>, 2>, 2>, kSurfaceVariants> surfacePrograms_;
    std::unique_ptr<ShaderProgram> casterProgram_;
    std::unique_ptr<ShadowMap> shadowMap_;
    std::unique_ptr<SkyPass> sky_;
    std::unique_ptr<Texture> white_;
    GLuint instanceBuffer_ = 0;
    bool baseInstance_ = false;  // draws can start at an instance: attributes are set once per mesh
    std::vector<float> instanceData_;
    Pass casters_, opaque_, transparent_;
    RenderStats stats_;
    SampledTextures* sampled_ = nullptr;
    engine::Matrix4x4 sun_;      // the sun's view of the shadow map in use
    bool frameShadows_ = false;  // the map was drawn for this frame's cameras
    int shadowMaps_ = 0;
    struct {
        int casters = 0, drawCalls = 0;
    } frameCasterStats_;
};

}  // namespace frontend
