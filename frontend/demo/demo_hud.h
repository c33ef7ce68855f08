#pragma once
// The demo's UI: a greeting, the speed label with a colour tag, a fuel bar, a radial
// progress ring, a nine-slice panel and a clipped list, all at window resolution.
#include "frontend/text/text_renderer.h"
#include "frontend/ui/ui_batch.h"

namespace demo {

void drawHud(frontend::UiBatch& batch, frontend::TextRenderer& text, int pixelWidth, int pixelHeight, float time);

}  // namespace demo
