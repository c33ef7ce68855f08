#pragma once
// World-space canvases (signs, labels over things in the scene) in a camera's picture:
// each canvas's widgets are laid out in the canvas's own plane as the screen UI's are, and
// drawn at its transform into the camera's target, hidden by whatever stands in front.
#include <vector>

#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "frontend/game_view/gpu_assets.h"
#include "frontend/text/text_renderer.h"
#include "frontend/ui/ui_renderer.h"

namespace frontend {

class WorldCanvases {
public:
    // Once a frame, before the cameras draw.
    void gather();
    // The canvases on the camera's layers, into the bound target that holds its scene.
    void draw(const engine::Camera& camera, const engine::Matrix4x4& viewProjection, UiRenderer& ui, TextRenderer& text,
              GpuAssets& assets);

private:
    std::vector<engine::Canvas*> canvases_;
    UiBatch batch_;
};

}  // namespace frontend
