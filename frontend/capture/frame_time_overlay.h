#pragma once
// The developer's frame-time read-out (F3) in the window's top-left corner.
#include "frontend/capture/frame_timer.h"
#include "frontend/text/text_renderer.h"
#include "frontend/ui/ui_batch.h"

namespace frontend {

void drawFrameTimes(UiBatch& batch, TextRenderer& text, const FrameTimer& timer, float pixelScale);

}  // namespace frontend
