#include "frontend/render/scene_renderer.h"

#include <algorithm>

#include "frontend/gl/mesh_cache.h"
#include "frontend/render/surface_shaders.h"

namespace frontend {

using engine::Matrix4x4;
using engine::Vector3;

namespace {

// Inverse transpose of the model's 3x3 part, so normals stay perpendicular under
// non-uniform scale.
std::array<float, 9> normalMatrix(const Matrix4x4& m) {
    float a = m.at(0, 0), b = m.at(0, 1), c = m.at(0, 2);
    float d = m.at(1, 0), e = m.at(1, 1), f = m.at(1, 2);
    float g = m.at(2, 0), h = m.at(2, 1), i = m.at(2, 2);
    float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    float s = det != 0 ? 1.0f / det : 0.0f;
    // Cofactor matrix divided by the determinant, stored column by column.
    return {(e * i - f * h) * s, (c * h - b * i) * s, (b * f - c * e) * s,
            (f * g - d * i) * s, (a * i - c * g) * s, (c * d - a * f) * s,
            (d * h - e * g) * s, (b * g - a * h) * s, (a * e - b * d) * s};
}

Vector3 rgb(engine::Color c, float scale = 1) { return {c.r * scale, c.g * scale, c.b * scale}; }

void setModel(ShaderProgram& p, const Matrix4x4& model) {
    p.set("uModel", model);
    auto n = normalMatrix(model);
    glUniformMatrix3fv(p.uniform("uNormalMatrix"), 1, GL_FALSE, n.data());
}

}  // namespace

std::unique_ptr<SceneRenderer> SceneRenderer::Create() {
    std::unique_ptr<SceneRenderer> r(new SceneRenderer());
    for (SurfaceShader s : {SurfaceShader::Standard, SurfaceShader::Diffuse, SurfaceShader::Unlit}) {
        r->surfacePrograms_[size_t(s)] = buildSurfaceProgram(s);
        if (!r->surfacePrograms_[size_t(s)]) return nullptr;
    }
    r->casterProgram_ = buildShadowCasterProgram();
    r->shadowMap_ = ShadowMap::Create(2048);
    r->white_ = Texture::Solid(255, 255, 255);
    if (!r->casterProgram_ || !r->shadowMap_) return nullptr;
    return r;
}

void SceneRenderer::render(const SceneFrame& frame, const RenderTarget& target) {
    stats_ = {};
    const SceneLighting& light = frame.lighting;
    Matrix4x4 shadow;
    bool shadowsOn = light.sun.enabled && light.sun.shadows && light.sun.intensity > 0 &&
                     light.sun.shadowStrength > 0 && drawShadowCasters(frame, shadow);

    target.bind();
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    const engine::Color& bg = frame.camera.background;
    glClearColor(bg.r, bg.g, bg.b, 1);
    if (frame.camera.clear == ClearMode::Color)
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    else if (frame.camera.clear == ClearMode::DepthOnly)
        glClear(GL_DEPTH_BUFFER_BIT);

    Frustum frustum = Frustum::FromViewProjection(frame.camera.projection * frame.camera.view);
    opaque_.clear();
    transparent_.clear();
    for (const DrawItem& item : frame.items) {
        if (!item.mesh || !item.material || item.mesh->indexCount == 0) continue;
        Box world = transformBox(item.mesh->localBounds, item.model);
        if (!frustum.intersects(world)) {
            ++stats_.culled;
            continue;
        }
        float distance = Vector3::Dot(world.center() - frame.camera.position, frame.camera.forward);
        (item.material->transparent ? transparent_ : opaque_).push_back({&item, distance});
    }
    stats_.visible = int(opaque_.size() + transparent_.size());

    std::sort(opaque_.begin(), opaque_.end(), [](const Visible& a, const Visible& b) {
        const DrawItem& x = *a.item;
        const DrawItem& y = *b.item;
        if (x.material->shader != y.material->shader) return x.material->shader < y.material->shader;
        if (x.material != y.material) return x.material < y.material;
        return x.mesh < y.mesh;
    });
    std::sort(transparent_.begin(), transparent_.end(),
              [](const Visible& a, const Visible& b) { return a.distance > b.distance; });

    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    drawSurfaces(frame, opaque_, shadow, shadowsOn);
    if (!transparent_.empty()) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        drawSurfaces(frame, transparent_, shadow, shadowsOn);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glBindVertexArray(0);
}

bool SceneRenderer::drawShadowCasters(const SceneFrame& frame, Matrix4x4& lookup) {
    const SceneLighting& light = frame.lighting;
    int resolution = std::clamp(light.shadowResolution, 256, 8192);
    if (shadowMap_->resolution() != resolution) {
        auto resized = ShadowMap::Create(resolution);
        if (resized) shadowMap_ = std::move(resized);
    }
    float radius = std::max(1.0f, light.shadowDistance * 0.5f);
    Vector3 focus = frame.camera.position + frame.camera.forward.normalized() * radius;
    Matrix4x4 sun = sunViewProjection(light.sun.direction, focus, radius, shadowMap_->resolution());
    Frustum reach = Frustum::FromViewProjection(sun);

    shadowMap_->beginCasters();
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    casterProgram_->use();
    casterProgram_->set("uViewProjection", sun);
    const GpuMesh* bound = nullptr;
    for (const DrawItem& item : frame.items) {
        if (!item.castShadows || !item.mesh || !item.material || item.mesh->indexCount == 0 ||
            item.material->shader == SurfaceShader::Unlit || item.material->transparent)
            continue;
        if (!reach.intersects(transformBox(item.mesh->localBounds, item.model))) continue;
        if (item.mesh != bound) {
            glBindVertexArray(item.mesh->vao);
            bound = item.mesh;
        }
        casterProgram_->set("uModel", item.model);
        glDrawElements(GL_TRIANGLES, item.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
        ++stats_.shadowDrawCalls;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    lookup = shadowLookup(sun);
    return true;
}

void SceneRenderer::drawSurfaces(const SceneFrame& frame, const std::vector<Visible>& list, const Matrix4x4& shadow,
                                 bool shadowsOn) {
    ShaderProgram* program = nullptr;
    const SurfaceMaterial* material = nullptr;
    const GpuMesh* mesh = nullptr;
    for (const Visible& v : list) {
        const DrawItem& item = *v.item;
        ShaderProgram* wanted = surfacePrograms_[size_t(item.material->shader)].get();
        if (wanted != program) {
            program = wanted;
            program->use();
            setFrameUniforms(*program, frame, shadow, shadowsOn);
            material = nullptr;
            ++stats_.programChanges;
        }
        if (item.material != material) {
            material = item.material;
            setMaterialUniforms(*program, *material);
            ++stats_.materialChanges;
        }
        if (item.mesh != mesh) {
            mesh = item.mesh;
            glBindVertexArray(mesh->vao);
        }
        setModel(*program, item.model);
        glDrawElements(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr);
        ++stats_.drawCalls;
        stats_.triangles += mesh->indexCount / 3;
    }
}

void SceneRenderer::setFrameUniforms(ShaderProgram& p, const SceneFrame& frame, const Matrix4x4& shadow,
                                     bool shadowsOn) {
    const SceneLighting& light = frame.lighting;
    const SunLight& sun = light.sun;
    p.set("uViewProjection", frame.camera.projection * frame.camera.view);
    p.set("uCameraPosition", frame.camera.position);
    p.set("uAmbient", rgb(light.ambient, light.ambientBoost));
    p.set("uSunDirection", (-sun.direction).normalized());
    p.set("uSunColor", sun.enabled ? rgb(sun.color, sun.intensity) : Vector3{});
    p.set("uShadowStrength", shadowsOn ? engine::Mathf::Clamp01(sun.shadowStrength) : 0.0f);
    p.set("uShadowMatrix", shadow);
    p.set("uReflection", light.reflectionIntensity);
    p.set("uFogOn", light.fog.enabled ? 1.0f : 0.0f);
    p.set("uFogColor", rgb(light.fog.color));
    p.set("uFogRange", engine::Vector2{light.fog.start, light.fog.end});
    shadowMap_->bindDepth(2);
}

void SceneRenderer::setMaterialUniforms(ShaderProgram& p, const SurfaceMaterial& m) {
    (m.mainTexture ? m.mainTexture : white_.get())->bind(0);
    p.set("uMainST", engine::Color{m.mainTiling.x, m.mainTiling.y, m.mainOffset.x, m.mainOffset.y});
    p.set("uColor", m.color);
    p.set("uEmission", rgb(m.emission));
    p.set("uDetailOn", m.detailTexture ? 1.0f : 0.0f);
    if (m.detailTexture) m.detailTexture->bind(1);
    p.set("uDetailTiling", m.detailTiling);
    p.set("uSpecularOn", m.specularHighlights ? 1.0f : 0.0f);
    p.set("uSpecularColor", rgb(m.specularColor));
    p.set("uSmoothness", engine::Mathf::Clamp01(m.smoothness));
}

}  // namespace frontend
