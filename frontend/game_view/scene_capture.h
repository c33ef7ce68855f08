#pragma once
// The engine's scene as the renderer sees it: one SceneFrame per camera with the objects
// its culling mask takes, lit by the scene's sun, fog and ambient light (or the sky's when
// a sky runs), and the post effects of the main camera.
#include <unordered_map>
#include <vector>

#include "engine/render/camera.h"
#include "frontend/game_view/gpu_assets.h"
#include "frontend/game_view/scene_components.h"
#include "frontend/render/frame_compositor.h"
#include "frontend/render/scene_frame.h"

namespace frontend {

// The drawable objects of the live scenes, gathered once a frame and shared by the cameras.
struct SceneObject {
    DrawItem item;
    int layer = 0;
    const engine::Shader* shader = nullptr;  // of its material, for replacement rendering
};
std::vector<SceneObject> gatherSceneObjects(GpuAssets& assets, const SceneComponents& scene);

SceneLighting sceneLighting(const SceneComponents& scene);
inline SceneLighting sceneLighting() { return sceneLighting(SceneComponents::Gather()); }

// The materials a camera's replacement shader draws with, kept until its frame is drawn.
using ReplacedMaterials = std::unordered_map<const SurfaceMaterial*, SurfaceMaterial>;

// What a camera sees at an aspect ratio (the target's). With a replacement shader (the
// navigation screen's flat map look) the objects whose shader has the same value of the
// replacement's tag ("RenderType") are drawn with its program and the others are left out;
// without a tag, every object is.
SceneFrame cameraFrame(const engine::Camera& camera, float aspect, const std::vector<SceneObject>& objects,
                       const SceneLighting& lighting, ReplacedMaterials* replaced = nullptr);

// Exposure and bloom of the post-effects component on the camera; none without one.
PostSettings cameraPost(const engine::Camera* camera);

}  // namespace frontend
