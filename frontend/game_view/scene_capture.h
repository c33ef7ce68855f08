#pragma once
// The engine's scene as the renderer sees it: one SceneFrame per camera with the objects
// its culling mask takes, lit by the scene's sun, fog and ambient light (or the sky's when
// a sky runs), and the post effects of the main camera.
#include <vector>

#include "engine/render/camera.h"
#include "frontend/game_view/gpu_assets.h"
#include "frontend/render/frame_compositor.h"
#include "frontend/render/scene_frame.h"

namespace frontend {

// The drawable objects of the live scenes, gathered once a frame and shared by the cameras.
struct SceneObject {
    DrawItem item;
    int layer = 0;
};
std::vector<SceneObject> gatherSceneObjects(GpuAssets& assets);

SceneLighting sceneLighting();

// What a camera sees at an aspect ratio (the target's).
SceneFrame cameraFrame(const engine::Camera& camera, float aspect, const std::vector<SceneObject>& objects,
                       const SceneLighting& lighting);

// Exposure and bloom of the post-effects component on the camera; none without one.
PostSettings cameraPost(const engine::Camera* camera);

}  // namespace frontend
