/*
 * Draws the timer's read-out in a translucent box at the top left and stacks one wider box below
 * it for each extra line, with every size multiplied by pixelScale.
 */
#include "frontend/capture/frame_time_overlay.h"

namespace frontend {

void drawFrameTimes(UiBatch& batch, TextRenderer& text, const FrameTimer& timer, float pixelScale,
                    const std::vector<std::string>& lines) {
    TextStyle style;
    style.fontSize = int(16 * pixelScale);
    style.alignment = TextAnchor::MiddleLeft;
    style.wrap = false;
    style.richText = false;
    style.color = {0.6f, 1.0f, 0.6f, 1};
    float pad = 6 * pixelScale;
    engine::Rect box{pad, pad, 260 * pixelScale, 26 * pixelScale};
    batch.addQuad(nullptr, box, {}, {0, 0, 0, 0.6f});
    text.addText(batch, timer.readout(), style, {box.x + pad, box.y, box.width - 2 * pad, box.height});
    for (const std::string& line : lines) {
        // Each box is placed from the one before: at scale 1 the first starts at 6 and is 26 high,
        // so the next starts at 34.
        box = {pad, box.y + box.height + 2 * pixelScale, 560 * pixelScale, 26 * pixelScale};
        batch.addQuad(nullptr, box, {}, {0, 0, 0, 0.6f});
        text.addText(batch, line, style, {box.x + pad, box.y, box.width - 2 * pad, box.height});
    }
}

}  // namespace frontend
