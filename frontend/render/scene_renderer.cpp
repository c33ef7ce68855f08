/*
 * Draws a camera's view of a scene frame into a target. Items are culled and sorted into lists,
 * their matrices go into one instance buffer, and neighbouring items of the same shape share an
 * instanced draw. Shadow casters come first, then depth alone on large targets, opaque surfaces,
 * sky and blended surfaces. The shadow map is either drawn once by drawShadows and shared by later
 * render calls, or made by each render for itself; beginFrame ends the sharing. The lists point
 * into the frame's items, so the frame must stay unchanged during a call.
 */
#include "frontend/render/scene_renderer.h"

#include <algorithm>
#include <cmath>

#include "frontend/gl/mesh_cache.h"
#include "frontend/render/surface_shaders.h"

namespace frontend {

using engine::Matrix4x4;
using engine::Vector3;

namespace {

// 25 floats make 100 bytes an instance. appendInstance writes this layout and bindInstances
// describes it to GL, so the two must change together.
constexpr size_t kInstanceFloats = 16 + 9;  // model matrix, normal matrix
constexpr GLsizei kInstanceStride = GLsizei(kInstanceFloats * sizeof(float));

// Appends the model matrix and the inverse transpose of its 3x3 part, so normals stay
// perpendicular under non-uniform scale.
void appendInstance(std::vector<float>& out, const Matrix4x4& m) {
    out.insert(out.end(), std::begin(m.m), std::end(m.m));
    float a = m.at(0, 0), b = m.at(0, 1), c = m.at(0, 2);
    float d = m.at(1, 0), e = m.at(1, 1), f = m.at(1, 2);
    float g = m.at(2, 0), h = m.at(2, 1), i = m.at(2, 2);
    float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    // A flattened model has no inverse; zero normals are used instead of infinities. For a scale
    // of (2, 1, 1) the determinant is 2 and the diagonal becomes 0.5, 1, 1.
    float s = det != 0 ? 1.0f / det : 0.0f;
    // The cofactor matrix over the determinant, column by column.
    out.insert(out.end(), {(e * i - f * h) * s, (c * h - b * i) * s, (b * f - c * e) * s,
                           (f * g - d * i) * s, (a * i - c * g) * s, (c * d - a * f) * s,
                           (d * h - e * g) * s, (b * g - a * h) * s, (a * e - b * d) * s});
}

Vector3 rgb(engine::Color c, float scale = 1) { return {c.r * scale, c.g * scale, c.b * scale}; }

// A sub-mesh index outside the mesh falls back to a default range instead of reading past the
// list. The mesh pointer must not be null.
IndexRange range(const DrawItem& item) {
    const auto& runs = item.mesh->subMeshes;
    return item.subMesh >= 0 && size_t(item.subMesh) < runs.size() ? runs[size_t(item.subMesh)] : IndexRange{};
}

// The pointer tests come first because range follows the mesh pointer. Both gathering methods
// filter with this, so the drawing code follows mesh and material without checks.
bool drawable(const DrawItem& item) { return item.mesh && item.material && range(item).count > 0; }

// A shadow falls on what lies below and beside a caster; a plate lying on the ground throws
// none that shows, and the ground, the roads and their markings are most of the casters.
bool castsVisibleShadow(const engine::Bounds& world) {
    // Up to a footprint of 8 metres the fixed 0.08 decides, beyond that the hundredth does: a
    // plate 20 metres long must stand more than 0.2 high to cast.
    const float footprint = std::max(world.size.x, world.size.z);
    return world.size.y > 0.08f && world.size.y > footprint * 0.01f;
}

bool sameShape(const DrawItem& a, const DrawItem& b) { return a.mesh == b.mesh && a.subMesh == b.subMesh; }

// The pointer order means nothing in itself; it only brings equal shapes next to each other, where
// the draw loops find them with sameShape.
bool shapeBefore(const DrawItem& a, const DrawItem& b) {
    return a.mesh != b.mesh ? a.mesh < b.mesh : a.subMesh < b.subMesh;
}

}  // namespace

std::unique_ptr<SceneRenderer> SceneRenderer::Create() {
    std::unique_ptr<SceneRenderer> r(new SceneRenderer());
    for (int v = 0; v < kSurfaceVariants; ++v)
        for (bool lamps : {false, true})
            for (bool shadows : {false, true}) {
                const auto variant = SurfaceVariant(v);
                // The loops take false before true, so the build that a shared slot copies already
                // exists.
                auto& program = r->surfacePrograms_[size_t(v)][lamps][shadows];
                // Unlit takes no light, the cab view no shadows: one build serves those.
                if (variant == SurfaceVariant::Unlit && (lamps || shadows)) program = r->surfacePrograms_[size_t(v)][0][0];
                else if (variant == SurfaceVariant::CabView && shadows) program = r->surfacePrograms_[size_t(v)][lamps][0];
                else program = buildSurfaceProgram(variant, lamps, shadows);
                if (!program) return nullptr;
            }
    r->casterProgram_ = buildShadowCasterProgram();
    // Only a starting size: sunFor replaces the map when a frame calls for another resolution.
    r->shadowMap_ = ShadowMap::Create(2048);
    r->white_ = Texture::Solid(255, 255, 255);
    r->sky_ = SkyPass::Create();
    glGenBuffers(1, &r->instanceBuffer_);
    // Base instances are core from GL 4.2. The answer decides how both bindInstances and drawRun
    // address a run, and the two must agree.
    r->baseInstance_ = epoxy_gl_version() >= 42 || epoxy_has_gl_extension("GL_ARB_base_instance");
    if (!r->casterProgram_ || !r->shadowMap_ || !r->sky_) return nullptr;
    r->warmUp();
    return r;
}

// The GL context must still be current here.
SceneRenderer::~SceneRenderer() { glDeleteBuffers(1, &instanceBuffer_); }

namespace {

// Depth-tested, back faces culled (the meshes wind clockwise), no blending: the state of
// every opaque pass, shadow casters included.
void opaqueState() {
    glEnable(GL_DEPTH_TEST);
    // Also needed by the clears that follow, because glClear leaves depth alone while depth writes
    // are masked.
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
}

// A sun that is off, dark or without shadow strength costs no map. drawShadows and render ask the
// same question, so they agree for the same lighting.
bool shadowsWanted(const SceneLighting& light) {
    return light.sun.enabled && light.sun.shadows && light.sun.intensity > 0 && light.sun.shadowStrength > 0;
}

}  // namespace

// Call this before the first drawing of a frame. Otherwise a render without a preceding
// drawShadows would take the last frame's map and sun matrix for its own.
void SceneRenderer::beginFrame() {
    frameShadows_ = false;
    shadowMaps_ = 0;
}

// Draws one map, fitted to this frame's camera, for the render calls that follow. While
// frameShadows_ is set they reuse both the map and sun_, so other cameras see shadows only where
// this camera's map reaches.
void SceneRenderer::drawShadows(const SceneFrame& frame) {
    frameShadows_ = false;
    stats_ = {};
    if (!shadowsWanted(frame.lighting)) return;
    sun_ = sunFor(frame);
    gatherCasters(frame, sun_);
    instanceData_.clear();
    // The casters have the instance buffer to themselves here. A later render refills it, but GL
    // keeps the order of commands, so these draws still read this data.
    casters_.firstInstance = 0;
    for (const Visible& v : casters_.list) appendInstance(instanceData_, v.item->model);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instanceData_.size() * sizeof(float)), instanceData_.data(),
                 GL_STREAM_DRAW);
    opaqueState();
    drawCasters(sun_);
    // Handed to the renderer's threads at once: the cameras' culling and sorting run while
    // they draw the map, instead of the first surface that reads it waiting for all of it.
    glFlush();
    frameShadows_ = true;
    // Each render resets stats_, so the counts are kept aside for it to report. The list is
    // emptied because its pointers are good only as long as the frame's items.
    frameCasterStats_ = {int(casters_.list.size()), stats_.shadowDrawCalls};
    casters_.list.clear();
}

Matrix4x4 SceneRenderer::sunFor(const SceneFrame& frame) {
    const SceneLighting& light = frame.lighting;
    // No more texels than the shadowed ground needs: the sun's hard shadows of trucks and
    // buildings read well at about 12 texels a metre, and each doubling costs the software
    // renderer a quarter of a frame.
    int resolution = 256;
    while (resolution < light.shadowDistance * 12 && resolution < light.shadowResolution) resolution *= 2;
    // 80 metres ask for 960 texels, so doubling from 256 stops at 1024. A limit between two powers
    // is met exactly: with 1500 and 200 metres the loop overshoots to 2048 and the minimum brings
    // it back to 1500.
    resolution = std::clamp(std::min(resolution, light.shadowResolution), 256, 8192);
    // If the new map cannot be made the old one stays in use, which is why the matrix below takes
    // the resolution from the map itself.
    if (shadowMap_->resolution() != resolution)
        if (auto resized = ShadowMap::Create(resolution)) shadowMap_ = std::move(resized);
    // The shadowed ball is centred half the distance ahead: for 80 metres it has a radius of 40
    // and reaches from the camera to 80 metres in front. The floor of 1 keeps the volume from
    // collapsing at distance 0.
    float radius = std::max(1.0f, light.shadowDistance * 0.5f);
    Vector3 focus = frame.camera.position + frame.camera.forward.normalized() * radius;
    return sunViewProjection(light.sun.direction, focus, radius, shadowMap_->resolution());
}

void SceneRenderer::render(const SceneFrame& frame, const RenderTarget& target, bool cabView) {
    stats_ = {};
    const SceneLighting& light = frame.lighting;
    bool shadowsOn = shadowsWanted(light);
    // The frame's shadow map, drawn once for the main view, serves every camera of the
    // frame; a camera drawn on its own gets a map of its own.
    const bool ownShadows = shadowsOn && !frameShadows_;
    if (ownShadows) {
        sun_ = sunFor(frame);
        gatherCasters(frame, sun_);
    } else {
        // An empty list makes uploadInstances skip the casters, whose map is already drawn or not
        // wanted.
        casters_.list.clear();
        if (shadowsOn) {
            stats_.shadowCasters = frameCasterStats_.casters;
            stats_.shadowDrawCalls = frameCasterStats_.drawCalls;
        }
    }
    const Matrix4x4 sun = sun_;
    // The detail height can only lower the size used for culling, never raise it above the
    // target's own.
    const int detail = frame.camera.detailHeight > 0 ? std::min(frame.camera.detailHeight, target.height()) : target.height();
    gather(frame, detail);
    // Must follow both gathering steps and precede the first draw, since the buffer holds the
    // matrices in the order of the finished lists.
    uploadInstances();

    opaqueState();
    if (ownShadows) drawCasters(sun);

    // Bound after the casters, which are drawn into the shadow map and not into this target.
    target.bind();
    const engine::Color& bg = frame.camera.background;
    glClearColor(bg.r, bg.g, bg.b, 1);
    // DepthOnly keeps the colours already in the target, and Nothing keeps its depth too.
    if (frame.camera.clear == ClearMode::Color || frame.camera.clear == ClearMode::Sky)
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    else if (frame.camera.clear == ClearMode::DepthOnly)
        glClear(GL_DEPTH_BUFFER_BIT);
    Matrix4x4 shadow = shadowLookup(sun);
    // Depth first, so each pixel of the opaque surfaces is shaded once: the ground, the roads
    // and the verges lie over each other under most of the picture. A mirror's or a screen's
    // small picture has too few pixels to pay for drawing every shape twice.
    const bool depthFirst = target.width() * target.height() >= kDepthFirstPixels;
    if (depthFirst) {
        drawDepth(frame.camera.projection * frame.camera.view, opaque_);
        // The depth pass already stored the nearest depths, so visible surfaces now arrive with
        // equal ones. The default GL_LESS would reject them, and there is nothing left to write.
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_FALSE);
    }
    drawSurfaces(frame, opaque_, true, shadow, shadowsOn, cabView);
    // Restored whether or not the depth pass ran. The blended surfaces expect the usual test, and
    // the next clear needs depth writes.
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    // Painted before the blended surfaces, so that glass mixes with the sky behind it.
    if (frame.camera.clear == ClearMode::Sky) {
        SkyLook look;
        look.horizon = bg;
        look.towardsSun = -light.sun.direction;
        look.sunBrightness = light.sun.enabled ? light.sun.intensity : 0;
        look.clouds = light.skyClouds;
        sky_->draw(frame.camera.projection * frame.camera.view, frame.camera.position, look);
    }
    if (!transparent_.list.empty()) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // The depth test stays on, so opaque surfaces still hide glass, but one pane does not cut
        // away another.
        glDepthMask(GL_FALSE);
        // Glass and drops show from both sides: from the cab and from the road.
        glDisable(GL_CULL_FACE);
        drawSurfaces(frame, transparent_, false, shadow, shadowsOn, cabView);
        glEnable(GL_CULL_FACE);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    // Index buffer bindings are stored in the bound vertex array, so leaving it bound would let
    // later code alter the last mesh drawn.
    glBindVertexArray(0);
}

// Culls against the sun's volume and not the camera's view, because an object out of sight can
// still throw a shadow into the picture. Unlit and transparent materials cast none.
void SceneRenderer::gatherCasters(const SceneFrame& frame, const Matrix4x4& sun) {
    casters_.list.clear();
    Frustum sunReach = Frustum::FromViewProjection(sun);
    for (const DrawItem& item : frame.items) {
        if (!drawable(item) || !item.castShadows) continue;
        const SurfaceMaterial& m = *item.material;
        if (m.shader == SurfaceShader::Unlit || m.transparent) continue;
        engine::Bounds world = transformBounds(item.mesh->localBounds, item.model);
        if (castsVisibleShadow(world) && sunReach.intersects(world)) casters_.list.push_back({&item, 0});
    }
    stats_.shadowCasters = int(casters_.list.size());
    // Materials do not matter for depth, so sorting by shape alone gives the longest runs.
    std::sort(casters_.list.begin(), casters_.list.end(),
              [](const Visible& a, const Visible& b) { return shapeBefore(*a.item, *b.item); });
}

void SceneRenderer::gather(const SceneFrame& frame, int targetHeight) {
    opaque_.list.clear();
    transparent_.list.clear();
    Frustum view = Frustum::FromViewProjection(frame.camera.projection * frame.camera.view);
    // Pixels a metre spans at a metre's distance, from the projection's vertical scale: what
    // would cover less than a pixel is left out (a perspective view only).
    const bool perspective = frame.camera.projection.at(3, 3) == 0;
    // With a 60 degree view 1080 pixels high this is 1.732 * 540, about 935: a metre of width
    // covers 935 pixels at one metre and about 94 at ten.
    const float pixelsPerMetre = frame.camera.projection.at(1, 1) * 0.5f * float(targetHeight);
    for (const DrawItem& item : frame.items) {
        if (!drawable(item)) continue;
        engine::Bounds world = transformBounds(item.mesh->localBounds, item.model);
        if (!view.intersects(world)) {
            ++stats_.culled;
            continue;
        }
        // Depth along the viewing direction, used for sorting only. The size test below uses the
        // true distance to the near side of the ball around the box.
        float distance = Vector3::Dot(world.center - frame.camera.position, frame.camera.forward);
        const float radius = world.size.magnitude() * 0.5f;
        const float away = (world.center - frame.camera.position).magnitude() - radius;
        if (perspective) {
            // A camera inside the ball has away at or below 0 and never loses the object for its
            // size. Multiplying by away instead of dividing avoids trouble close to 0.
            if (away > 0 && radius * pixelsPerMetre < kSmallestPixels * away) {
                ++stats_.culled;
                continue;
            }
        }
        (item.material->transparent ? transparent_ : opaque_).list.push_back({&item, distance});
        // How big the textures show: a camera's picture seen as a small mirror needs few details.
        if (sampled_ && item.material->mainTexture) {
            // With 935 pixels a metre, a radius of 1 ten metres away shows at 2 * 935 / 10, or 187
            // pixels. Without perspective distance plays no part, and at or inside the ball, where
            // the division would blow up, four target heights stand for very close.
            const float pixels = !perspective ? 2 * radius * pixelsPerMetre
                                 : away > 0.01f ? 2 * radius * pixelsPerMetre / away
                                                : float(targetHeight) * 4;
            noteSampled(*sampled_, item.material->mainTexture->id(), pixels);
            if (item.material->detailTexture) noteSampled(*sampled_, item.material->detailTexture->id(), pixels);
        }
    }
    stats_.visible = int(opaque_.list.size() + transparent_.list.size());

    // The costliest changes come first in the order: program, then material, then shape. Items
    // equal in all three end up adjacent, which drawSurfaces relies on to merge them into one
    // draw; distance only orders the items within such a run.
    std::sort(opaque_.list.begin(), opaque_.list.end(), [](const Visible& a, const Visible& b) {
        const SurfaceMaterial* x = a.item->material;
        const SurfaceMaterial* y = b.item->material;
        const SurfaceVariant vx = surfaceVariant(*x, false), vy = surfaceVariant(*y, false);
        if (vx != vy) return vx < vy;
        if (x != y) return x < y;
        if (!sameShape(*a.item, *b.item)) return shapeBefore(*a.item, *b.item);
        return a.distance < b.distance;  // near first, so hidden pixels fail the depth test early
    });
    // Blending depends on order: each surface must mix with what already lies behind it.
    std::sort(transparent_.list.begin(), transparent_.list.end(),
              [](const Visible& a, const Visible& b) { return a.distance > b.distance; });
}

// Packs the three lists one after another into a single upload. With 3 casters, 5 opaque and 2
// transparent items the passes start at instances 0, 3 and 8. The draw loops add a list index to
// that start, so a list must not be reordered or changed after this.
void SceneRenderer::uploadInstances() {
    instanceData_.clear();
    size_t next = 0;
    for (Pass* pass : {&casters_, &opaque_, &transparent_}) {
        pass->firstInstance = next;
        for (const Visible& v : pass->list) appendInstance(instanceData_, v.item->model);
        next += pass->list.size();
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instanceData_.size() * sizeof(float)), instanceData_.data(),
                 GL_STREAM_DRAW);
}

void SceneRenderer::bindInstances(const GpuMesh& mesh, size_t firstInstance) {
    glBindVertexArray(mesh.vao);
    // Where draws can name their first instance the attributes are set once per mesh: fewer
    // calls and less vertex-state checking in the driver for each draw. Plain GL 3.3 cannot,
    // so there they point at the run instead.
    if (baseInstance_) {
        // The vertex array remembers its attribute pointers, and refilling the buffer keeps its
        // name, so a mesh set up once stays valid from frame to frame.
        if (mesh.instanceAttributesOf == instanceBuffer_) return;
        mesh.instanceAttributesOf = instanceBuffer_;
        // The pointers start at the beginning of the buffer, and the draw call itself names the
        // first instance. Adding the offset here as well would count it twice.
        firstInstance = 0;
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Without base instances the run is reached by bytes: instance 8 starts at byte 800.
    size_t base = firstInstance * size_t(kInstanceStride);
    // A matrix attribute takes one location per column, so the model matrix fills 3 to 6 and the
    // normal matrix 7 to 9. The divisor of 1 moves on once per instance instead of once per
    // vertex.
    for (GLuint column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(3 + column);
        glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                              reinterpret_cast<const void*>(base + column * 4 * sizeof(float)));
        glVertexAttribDivisor(3 + column, 1);
    }
    for (GLuint column = 0; column < 3; ++column) {
        glEnableVertexAttribArray(7 + column);
        glVertexAttribPointer(7 + column, 3, GL_FLOAT, GL_FALSE, kInstanceStride,
                              reinterpret_cast<const void*>(base + (16 + column * 3) * sizeof(float)));
        glVertexAttribDivisor(7 + column, 1);
    }
}

void SceneRenderer::drawRun(const GpuMesh& mesh, IndexRange r, size_t firstInstance, size_t instances) {
    bindInstances(mesh, firstInstance);
    // GL takes a byte offset into the index buffer: a range starting at index 300 begins at byte
    // 1200.
    const void* indices = reinterpret_cast<const void*>(size_t(r.first) * sizeof(std::uint32_t));
    if (baseInstance_)
        glDrawElementsInstancedBaseInstance(GL_TRIANGLES, r.count, GL_UNSIGNED_INT, indices, GLsizei(instances),
                                            GLuint(firstInstance));
    else
        glDrawElementsInstanced(GL_TRIANGLES, r.count, GL_UNSIGNED_INT, indices, GLsizei(instances));
}

void SceneRenderer::drawCasters(const Matrix4x4& sun) {
    ++shadowMaps_;
    shadowMap_->beginCasters();
    // Pushes the casters' depth slightly away from the sun, more on steep slopes, so lit surfaces
    // do not speckle themselves with shadow. It is switched off again because the offset would
    // also shift the depths of the camera's passes.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    stats_.shadowDrawCalls += drawShapes(sun, casters_);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// Lays down depth with the shadow casters' program but the camera's matrix. The colour mask must
// be restored, as later draws and colour clears obey it too.
void SceneRenderer::drawDepth(const Matrix4x4& viewProjection, const Pass& pass) {
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    drawShapes(viewProjection, pass);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

int SceneRenderer::drawShapes(const Matrix4x4& viewProjection, const Pass& pass) {
    casterProgram_->use();
    casterProgram_->set("uViewProjection", viewProjection);
    int draws = 0;
    const auto& list = pass.list;
    // The loop header counts draws while the body moves i past the whole run. Four equal shapes
    // from index 2 give end 6 and one draw of 4 instances. Materials are ignored, so neighbours
    // that differ only in paint still merge.
    for (size_t i = 0; i < list.size(); ++draws) {
        const DrawItem& item = *list[i].item;
        size_t end = i + 1;
        while (end < list.size() && sameShape(*list[end].item, item)) ++end;
        drawRun(*item.mesh, range(item), pass.firstInstance + i, end - i);
        i = end;
    }
    return draws;
}

// Draws a sorted list and touches GL state only where program or material changes. Grouping is off
// for blended surfaces: each gets its own draw, in the far to near order of the list.
void SceneRenderer::drawSurfaces(const SceneFrame& frame, const Pass& pass, bool grouped, const Matrix4x4& shadow,
                                 bool shadowsOn, bool cabView) {
    ShaderProgram* program = nullptr;
    const SurfaceMaterial* material = nullptr;
    const auto& list = pass.list;
    const bool lamps = !frame.lighting.spots.empty() || !frame.lighting.points.empty();
    for (size_t i = 0; i < list.size();) {
        const DrawItem& item = *list[i].item;
        size_t end = i + 1;
        if (grouped)
            while (end < list.size() && sameShape(*list[end].item, item) && list[end].item->material == item.material)
                ++end;
        const SurfaceVariant variant = surfaceVariant(*item.material, cabView, frame.lighting.shine);
        // The cab view takes the slot without shadows even while the frame has them.
        ShaderProgram* wanted = surfacePrograms_[size_t(variant)][lamps][shadowsOn && !cabView].get();
        if (wanted != program) {
            program = wanted;
            program->use();
            setFrameUniforms(*program, frame, shadow, shadowsOn);
            // Uniforms belong to a program, so after a switch the material must be set again even
            // if it is the same one.
            material = nullptr;
            ++stats_.programChanges;
        }
        if (item.material != material) {
            material = item.material;
            setMaterialUniforms(*program, *material);
            ++stats_.materialChanges;
        }
        IndexRange r = range(item);
        drawRun(*item.mesh, r, pass.firstInstance + i, end - i);
        ++stats_.drawCalls;
        // A range of 36 indices drawn 5 times counts as 60 triangles.
        stats_.triangles += r.count / 3 * int(end - i);
        i = end;
    }
}

void SceneRenderer::setFrameUniforms(ShaderProgram& p, const SceneFrame& frame, const Matrix4x4& shadow,
                                     bool shadowsOn) {
    const SceneLighting& light = frame.lighting;
    const SunLight& sun = light.sun;
    p.set("uViewProjection", frame.camera.projection * frame.camera.view);
    p.set("uCameraPosition", frame.camera.position);
    p.set("uAmbient", rgb(light.ambient, light.ambientBoost));
    // Turned round: the light's direction is the way it travels, while the shader gets the way
    // towards the sun.
    p.set("uSunDirection", (-sun.direction).normalized());
    p.set("uSunColor", sun.enabled ? rgb(sun.color, sun.intensity) : Vector3{});
    // Strength 0 turns the shadows off whatever the map holds.
    p.set("uShadowStrength", shadowsOn ? engine::Mathf::Clamp01(sun.shadowStrength) : 0.0f);
    p.set("uShadowMatrix", shadow);
    p.set("uReflection", light.reflectionIntensity);
    p.set("uFogOn", light.fog.enabled ? 1.0f : 0.0f);
    p.set("uFogColor", rgb(light.fog.color));
    p.set("uFogRange", engine::Vector2{light.fog.start, light.fog.end});
    setSpotUniforms(p, light, frame.camera.position);
    setPointUniforms(p, light, frame.camera.position);
    // Head-light beams matter at dusk and at night; in full sun they add only a faint pool.
    const float daylight = sun.enabled ? std::max({sun.color.r, sun.color.g, sun.color.b}) * sun.intensity : 0.0f;
    // Without sun the beams have full strength, at daylight 0.5 they have 0.6, and from 0.95
    // upwards the floor of 0.15 holds.
    p.set("uBeamStrength", std::clamp(1.1f - daylight, 0.15f, 1.0f));
    // Unit 2, because setMaterialUniforms uses 0 and 1 for the main and detail textures.
    shadowMap_->bindDepth(2);
}

// The lamps nearest the camera light the scene; the rest are too far to matter.
void SceneRenderer::setSpotUniforms(ShaderProgram& p, const SceneLighting& light, Vector3 camera) {
    static constexpr const char* positions[] = {"uSpotPosition[0]", "uSpotPosition[1]", "uSpotPosition[2]",
                                                "uSpotPosition[3]"};
    static constexpr const char* directions[] = {"uSpotDirection[0]", "uSpotDirection[1]", "uSpotDirection[2]",
                                                 "uSpotDirection[3]"};
    static constexpr const char* colors[] = {"uSpotColor[0]", "uSpotColor[1]", "uSpotColor[2]", "uSpotColor[3]"};
    static constexpr const char* cones[] = {"uSpotCone[0]", "uSpotCone[1]", "uSpotCone[2]", "uSpotCone[3]"};
    // Raising MaxSpots without adding names stops the build here, before the loop below could read
    // past the tables.
    static_assert(std::size(positions) == SceneLighting::MaxSpots);
    // Pointers are sorted instead of the lights, so the frame's own list keeps its order. Squared
    // distances rank the same without a root.
    std::vector<const SpotLight*> nearest;
    for (const SpotLight& s : light.spots) nearest.push_back(&s);
    std::sort(nearest.begin(), nearest.end(), [&](const SpotLight* a, const SpotLight* b) {
        return (a->position - camera).sqrMagnitude() < (b->position - camera).sqrMagnitude();
    });
    if (nearest.size() > SceneLighting::MaxSpots) nearest.resize(SceneLighting::MaxSpots);
    // Entries beyond the count keep values from earlier calls, so the count must be sent even when
    // it is 0.
    p.set("uSpotCount", static_cast<int>(nearest.size()));
    for (std::size_t i = 0; i < nearest.size(); ++i) {
        const SpotLight& s = *nearest[i];
        p.set(positions[i], s.position);
        p.set(directions[i], s.direction.normalized());
        p.set(colors[i], rgb(s.color, s.intensity));
        // The cone edge goes out as a cosine, 0.819 for 35 degrees, and the range is kept at 0.1
        // or more so it cannot be zero.
        p.set(cones[i], engine::Vector2{std::cos(s.halfAngle * engine::Mathf::Deg2Rad), std::max(s.range, 0.1f)});
    }
}

// As with the spots: the nearest few.
void SceneRenderer::setPointUniforms(ShaderProgram& p, const SceneLighting& light, Vector3 camera) {
    static constexpr const char* positions[] = {"uPointPosition[0]", "uPointPosition[1]", "uPointPosition[2]",
                                                "uPointPosition[3]"};
    static constexpr const char* colors[] = {"uPointColor[0]", "uPointColor[1]", "uPointColor[2]", "uPointColor[3]"};
    static constexpr const char* ranges[] = {"uPointRange[0]", "uPointRange[1]", "uPointRange[2]", "uPointRange[3]"};
    // Ties the name tables to MaxPoints in the same way as for the spots.
    static_assert(std::size(positions) == SceneLighting::MaxPoints);
    std::vector<const PointLight*> nearest;
    for (const PointLight& l : light.points) nearest.push_back(&l);
    std::sort(nearest.begin(), nearest.end(), [&](const PointLight* a, const PointLight* b) {
        return (a->position - camera).sqrMagnitude() < (b->position - camera).sqrMagnitude();
    });
    if (nearest.size() > SceneLighting::MaxPoints) nearest.resize(SceneLighting::MaxPoints);
    p.set("uPointCount", static_cast<int>(nearest.size()));
    for (std::size_t i = 0; i < nearest.size(); ++i) {
        p.set(positions[i], nearest[i]->position);
        p.set(colors[i], rgb(nearest[i]->color, nearest[i]->intensity));
        p.set(ranges[i], std::max(nearest[i]->range, 0.1f));
    }
}

// Uniforms keep the previous material's values, so each one is sent again, including those for
// features that are off. A material without a main texture gets the plain white one, which stops
// the last material's picture from showing.
void SceneRenderer::setMaterialUniforms(ShaderProgram& p, const SurfaceMaterial& m) {
    (m.mainTexture ? m.mainTexture : white_.get())->bind(0);
    // The colour type serves as a plain group of four numbers: tiling in the first two, offset in
    // the last two.
    p.set("uMainST", engine::Color{m.mainTiling.x, m.mainTiling.y, m.mainOffset.x, m.mainOffset.y});
    p.set("uColor", m.color);
    p.set("uEmission", rgb(m.emission));
    p.set("uSelfIllumination", rgb(m.selfIllumination));
    p.set("uDetailOn", m.detailTexture ? 1.0f : 0.0f);
    // Without a detail texture unit 1 keeps the old one; uDetailOn at 0 tells the shader so.
    if (m.detailTexture) m.detailTexture->bind(1);
    p.set("uDetailST", engine::Color{m.detailTiling.x, m.detailTiling.y, m.detailOffset.x, m.detailOffset.y});
    p.set("uSpecularOn", m.specularHighlights ? 1.0f : 0.0f);
    p.set("uSpecularColor", rgb(m.specularColor));
    p.set("uSmoothness", engine::Mathf::Clamp01(m.smoothness));
    // Sent unclamped, because a negative value tells the shader that the material has no such
    // setting.
    p.set("uGloss", m.gloss);
    p.set("uOcclusion", m.occlusion);
}

}  // namespace frontend
