#pragma once
// The engine's screen UI (overlay canvases) drawn into a UI batch in window pixels: the
// draw list is in screen pixels from the bottom-left, which may be fewer than the window
// has when the render resolution is reduced, so everything is scaled up and flipped, and
// texts are laid out at the scaled size so they stay sharp.
#include <vector>

#include "engine/ui/draw_list.h"
#include "frontend/game_view/gpu_assets.h"
#include "frontend/text/text_renderer.h"
#include "frontend/ui/ui_batch.h"

namespace frontend {

struct ScreenMapping {
    float scaleX = 1, scaleY = 1;  // window pixels per screen pixel
    float windowHeight = 720;      // window pixels
    // A screen point (bottom-left origin) in window pixels (top-left origin), and back.
    engine::Vector2 toWindow(engine::Vector2 p) const { return {p.x * scaleX, windowHeight - p.y * scaleY}; }
    engine::Vector2 toScreen(engine::Vector2 p) const { return {p.x / scaleX, (windowHeight - p.y) / scaleY}; }
};

void drawScreenUi(UiBatch& batch, TextRenderer& text, GpuAssets& assets, const ScreenMapping& mapping);
// Any canvas's draw list, its corners taken to batch pixels by the mapping.
void drawUiItems(UiBatch& batch, TextRenderer& text, GpuAssets& assets, const std::vector<engine::UiDrawItem>& items,
                 const ScreenMapping& mapping);

}  // namespace frontend
