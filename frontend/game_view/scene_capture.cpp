/*
 * Reads the engine's live components into the plain structures the renderer draws from. Objects
 * and lighting are gathered first and then passed to cameraFrame, which picks one camera's share
 * of them, so several cameras can use the same lists. Draw items hold pointers, not copies: their
 * meshes and materials come from GpuAssets or, under a replacement shader, from the caller's
 * ReplacedMaterials map. These must stay alive until the frame is drawn.
 */
#include "frontend/game_view/scene_capture.h"

#include <algorithm>

#include "engine/core/gameobject.h"
#include "engine/core/layers.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/render/light.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/projector.h"
#include "engine/render/quality_settings.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "packages/posteffects/post_processing_behaviour.h"
#include "packages/sky/sky_controller.h"

namespace frontend {

namespace {

// The sun named in the render settings comes first, but only while active and enabled; otherwise
// the first such directional light in scene order stands in. Null means the scene has no sun.
const engine::Light* findSun(const SceneComponents& scene) {
    if (engine::Light* sun = engine::RenderSettings::sun(); sun && sun->isActiveAndEnabled()) return sun;
    for (engine::Light* l : scene.lights)
        if (l->type == engine::LightType::Directional && l->isActiveAndEnabled()) return l;
    return nullptr;
}

engine::Color scaled(engine::Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// Works per channel and keeps the alpha of a, so the second colour acts as a floor under the
// first.
engine::Color brighterOf(engine::Color a, engine::Color b) {
    return {std::max(a.r, b.r), std::max(a.g, b.g), std::max(a.b, b.b), a.a};
}

constexpr engine::Color kMoonlitSky{0.06f, 0.08f, 0.15f, 1};
constexpr engine::Color kMoonlitAmbient{0.1f, 0.11f, 0.16f, 1};

}  // namespace

std::vector<SceneObject> gatherSceneObjects(GpuAssets& assets, const SceneComponents& scene) {
    std::vector<SceneObject> out;
    for (engine::MeshRenderer* r : scene.meshRenderers) {
        // The gathered list also holds disabled renderers on active objects, so they are dropped
        // here.
        if (!r->enabled()) continue;
        auto* filter = r->GetComponent<engine::MeshFilter>();
        if (!filter || !filter->sharedMesh) continue;
        const GpuMesh* mesh = assets.mesh(*filter->sharedMesh);
        if (!mesh) continue;
        // Sub-mesh i is painted with material i; parts without a material are not drawn,
        // materials beyond the sub-meshes paint nothing.
        const size_t parts = std::min(size_t(filter->sharedMesh->subMeshCount()), r->sharedMaterials.size());
        const engine::Matrix4x4 model = r->transform()->localToWorldMatrix();
        // Runs at least once: 3 sub-meshes with 2 materials give 2 items, 1 sub-mesh with 3
        // materials gives 1, and a renderer with no materials still gives one item, looked up with
        // a null material.
        for (size_t i = 0; i < std::max<size_t>(parts, 1); ++i) {
            const engine::Material* m = i < r->sharedMaterials.size() ? r->sharedMaterials[i].get() : nullptr;
            SceneObject o;
            o.item.mesh = mesh;
            o.item.material = assets.material(m);
            o.item.model = model;
            o.item.castShadows = r->castShadows;
            o.item.subMesh = int(i);
            // Stays null without a material, and a replacement shader with a tag then leaves the
            // object out.
            if (m) o.shader = m->shader();
            o.layer = r->gameObject()->layer();
            out.push_back(o);
        }
    }
    return out;
}

// The render settings and scene lights are read first and a running sky overwrites part of the
// result at the end, so the sky block has to stay last.
SceneLighting sceneLighting(const SceneComponents& scene) {
    using engine::RenderSettings;
    SceneLighting l;
    const engine::Light* sun = findSun(scene);
    l.sun.enabled = sun != nullptr;
    if (sun) {
        l.sun.direction = sun->transform()->forward();
        l.sun.color = sun->color;
        l.sun.intensity = sun->intensity;
        // Shadows need both the light's own setting and a quality level that allows them.
        l.sun.shadows = sun->shadows != engine::LightShadows::None &&
                        engine::QualitySettings::shadows() != engine::ShadowQuality::Disable;
    }
    l.ambient = scaled(RenderSettings::ambientSkyColor(), RenderSettings::ambientIntensity());
    l.reflectionIntensity = RenderSettings::reflectionIntensity();
    l.skyClouds = engine::QualitySettings::GetQualityLevel() > 1;
    l.shine = l.skyClouds;
    // Reflections of the sky brighten what the ambient light alone leaves dull.
    l.ambientBoost = 1 + 0.25f * l.reflectionIntensity;
    // Exponential fog is drawn linear to the same end distance; close enough for haze.
    l.fog.enabled = RenderSettings::fog();
    l.fog.color = RenderSettings::fogColor();
    l.fog.start = RenderSettings::fogStartDistance();
    l.fog.end = RenderSettings::fogEndDistance();
    // Switched-on head lights project their beams as spot lights.
    for (engine::Projector* lamp : scene.projectors) {
        if (!lamp->isActiveAndEnabled()) continue;
        SpotLight spot;
        spot.position = lamp->transform()->position();
        spot.direction = lamp->transform()->forward();
        // The field of view is the full opening angle and the spot wants half: 60 degrees become
        // 30.
        spot.halfAngle = lamp->fieldOfView * 0.5f;
        spot.range = lamp->farClipPlane;
        l.spots.push_back(spot);
    }
    // Switched-on lamps that shine all round (the lightning's flash).
    for (engine::Light* lamp : scene.lights) {
        if (lamp->type != engine::LightType::Point || !lamp->isActiveAndEnabled() || lamp->intensity <= 0 ||
            lamp->range <= 0)
            continue;
        l.points.push_back({lamp->transform()->position(), lamp->range, lamp->color, lamp->intensity});
    }
    if (sky::SkyController* sky = scene.sky; sky && sky->isActiveAndEnabled()) {
        sky::SkyLighting s = sky->lighting();
        // Only colour and intensity come from the sky. Direction, shadows and whether there is a
        // sun at all still come from the light found above.
        l.sun.color = s.lightColor;
        l.sun.intensity = s.lightIntensity;
        // The sky's own night is all but black; a moonlit floor keeps the horizon and the
        // roadside readable beyond the head lights' reach.
        float night = 1 - s.dayNightBlend;
        // At a blend of 1 the floor is black and the sky's own colour stands; at 0 the full
        // moonlit colour applies; at 0.5 the ambient floor is {0.05, 0.055, 0.08}.
        l.ambient = brighterOf(s.ambientColor, scaled(kMoonlitAmbient, night));
        l.fog.color = brighterOf(s.fogColor, scaled(kMoonlitSky, night));
    }
    return l;
}

SceneFrame cameraFrame(const engine::Camera& camera, float aspect, const std::vector<SceneObject>& objects,
                       const SceneLighting& lighting, ReplacedMaterials* replaced) {
    SceneFrame f;
    const engine::Transform* t = camera.transform();
    f.camera.view = camera.worldToCameraMatrix();
    // The orthographic size is half the height of the view: size 5 at aspect 2 shows 20 by 10
    // units.
    f.camera.projection = camera.orthographic
                              ? engine::Matrix4x4::Ortho(-camera.orthographicSize * aspect, camera.orthographicSize * aspect,
                                                         -camera.orthographicSize, camera.orthographicSize,
                                                         camera.nearClipPlane, camera.farClipPlane)
                              : engine::Matrix4x4::Perspective(camera.fieldOfView, aspect, camera.nearClipPlane,
                                                               camera.farClipPlane);
    f.camera.position = t->position();
    f.camera.forward = t->forward();
    switch (camera.clearFlags) {
        case engine::CameraClearFlags::Skybox:
            // The renderer paints the sky; its horizon is the fog's colour, so distant hills fade into it.
            f.camera.clear = ClearMode::Sky;
            f.camera.background = lighting.fog.color;
            break;
        case engine::CameraClearFlags::SolidColor:
            f.camera.clear = ClearMode::Color;
            f.camera.background = camera.backgroundColor;
            break;
        case engine::CameraClearFlags::Depth: f.camera.clear = ClearMode::DepthOnly; break;
        case engine::CameraClearFlags::Nothing: f.camera.clear = ClearMode::Nothing; break;
    }
    f.lighting = lighting;
    f.items.reserve(objects.size());
    // Without a map to hold the changed materials, a camera's replacement shader is ignored and
    // the objects keep their own.
    const engine::Shader* replacement = replaced ? camera.replacementShader() : nullptr;
    for (const SceneObject& o : objects) {
        if (!engine::LayerMask::Contains(static_cast<std::uint32_t>(camera.cullingMask), o.layer)) continue;
        if (!replacement) {
            f.items.push_back(o.item);
            continue;
        }
        if (!camera.replacementTag().empty() && (!o.shader || o.shader->renderType() != replacement->renderType())) continue;
        // The first object with a material copies it and later ones share that copy, leaving the
        // original unchanged for other cameras. Items may keep the address because an
        // unordered_map does not move its elements when it grows.
        auto [it, added] = replaced->try_emplace(o.item.material, *o.item.material);
        // Set on every hit, not just for a new copy. Two cameras with different replacement
        // shaders therefore need separate maps while both frames wait to be drawn, or the later
        // one would change the earlier one's items.
        it->second.shader = surfaceShaderFor(replacement->name());
        DrawItem item = o.item;
        item.material = &it->second;
        f.items.push_back(item);
    }
    return f;
}

// A missing camera, or a component that is absent or inactive, gives the default settings.
PostSettings cameraPost(const engine::Camera* camera) {
    PostSettings p;
    if (!camera) return p;
    auto* post = camera->GetComponent<posteffects::PostProcessingBehaviour>();
    if (!post || !post->isActiveAndEnabled()) return p;
    posteffects::PostEffectValues v = post->effectiveValues();
    // The exposure belongs to colour grading, so it falls back to 0 when grading is off, whatever
    // value is stored.
    p.exposure = v.colorGrading ? v.postExposure : 0;
    p.bloom = v.bloom;
    p.bloomIntensity = v.bloomIntensity;
    p.bloomThreshold = v.bloomThreshold;
    return p;
}

}  // namespace frontend
