#include "frontend/game_view/world_canvases.h"

#include "engine/core/gameobject.h"
#include "engine/core/layers.h"
#include "engine/core/transform.h"
#include "engine/ui/draw_list.h"
#include "frontend/game_view/screen_ui.h"

namespace frontend {

void WorldCanvases::gather() { canvases_ = engine::RootCanvases(engine::CanvasRenderMode::WorldSpace); }

void WorldCanvases::draw(const engine::Camera& camera, const engine::Matrix4x4& viewProjection, UiRenderer& ui,
                         TextRenderer& text, GpuAssets& assets) {
    for (engine::Canvas* canvas : canvases_) {
        if (!engine::LayerMask::Contains(static_cast<std::uint32_t>(camera.cullingMask), canvas->gameObject()->layer()))
            continue;
        std::vector<engine::UiDrawItem> items = engine::BuildDrawList(*canvas);
        // The draw list is in world space; the batch is laid out in the canvas's plane, in
        // its units, y down as on screen. Masks clip on screen canvases only.
        engine::Matrix4x4 canvasToWorld = canvas->transform()->localToWorldMatrix();
        engine::Matrix4x4 worldToCanvas = canvasToWorld.inverse();
        for (engine::UiDrawItem& item : items) {
            for (engine::Vector3& c : item.corners) c = worldToCanvas.MultiplyPoint3x4(c);
            item.clipped = false;
        }
        batch_.clear();
        drawUiItems(batch_, text, assets, items, {.scaleX = 1, .scaleY = 1, .windowHeight = 0});
        engine::Matrix4x4 yUp;
        yUp.at(1, 1) = -1;
        ui.drawInScene(batch_, viewProjection * canvasToWorld * yUp);
    }
}

}  // namespace frontend
