// The renderer's first frame of every kind, drawn off screen while the game loads: the GL
// driver (a software one above all) compiles a program's code for each way it is drawn on
// first use, which would otherwise be a long frame when the first region, shadow or pane
// of glass comes into view.
#include "frontend/gl/mesh_cache.h"
#include "frontend/render/scene_renderer.h"

namespace frontend {

void SceneRenderer::warmUp() {
    engine::Mesh triangle;
    triangle.vertices = {{-1, -1, 0}, {0, 1, 0}, {1, -1, 0}};
    triangle.normals = {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}};
    triangle.triangles = {0, 1, 2};
    MeshCache meshes;
    const GpuMesh& mesh = meshes.upload(1, 1, triangle);

    // Every surface program opaque and blended, the depth pre-pass and the sun's shadow map.
    std::vector<SurfaceMaterial> materials;
    for (SurfaceShader s : {SurfaceShader::Standard, SurfaceShader::Diffuse, SurfaceShader::Unlit})
        for (bool detailed : {false, true})
            for (bool transparent : {false, true}) {
                if (detailed && s != SurfaceShader::Standard) continue;
                SurfaceMaterial m;
                m.shader = s;
                m.transparent = transparent;
                if (detailed) m.detailTexture = white_.get();  // the Standard program with every branch
                materials.push_back(m);
            }
    SceneFrame frame;
    frame.camera = cameraView({0, 0, -5}, engine::Quaternion::identity(), 60, 1, 0.3f, 100);
    frame.camera.clear = ClearMode::Sky;  // the sky's own program too
    frame.lighting.shadowResolution = shadowMap_->resolution();
    frame.lighting.fog.enabled = true;
    for (const SurfaceMaterial& m : materials) frame.items.push_back({&mesh, &m, engine::Matrix4x4::identity(), true, 0});
    // The two kinds of picture drawn into (the floating-point world image; a mirror's or
    // screen's texture and the 8-bit world image), by day and with a lamp on.
    // With and without the sun's shadows (a preset without them, the night), and the cab's views.
    for (bool lamps : {false, true}) {
        frame.lighting.spots.clear();
        if (lamps) frame.lighting.spots.push_back({});
        for (bool shadows : {true, false}) {
            frame.lighting.sun.shadows = shadows;
            frame.lighting.skyClouds = shadows;  // the lowest presets' clear sky goes with no shadows
            for (ColorFormat format : {ColorFormat::Rgba16F, ColorFormat::Rgba8})
                if (auto target = RenderTarget::Create(8, 8, format, true)) render(frame, *target);
        }
        if (auto target = RenderTarget::Create(8, 8, ColorFormat::Rgba8, true)) render(frame, *target, true);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glFinish();
    stats_ = {};
}

}  // namespace frontend
