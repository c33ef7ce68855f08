#pragma once
// The developer's frame-time read-out (F3) in the window's top-left corner.
#include <string>
#include <vector>

#include "frontend/capture/frame_timer.h"
#include "frontend/text/text_renderer.h"
#include "frontend/ui/ui_batch.h"

namespace frontend {

// lines: more read-outs below the frame times, one box each.
void drawFrameTimes(UiBatch& batch, TextRenderer& text, const FrameTimer& timer, float pixelScale,
                    const std::vector<std::string>& lines = {});

}  // namespace frontend
