#pragma once
// The size of the screen the UI is laid out for, in pixels, per runtime. The front-end
// (or whatever owns the window) sets it; it starts at 1280 x 720 so headless runs and
// tests lay out like the reference screen.
#include "engine/math/vector.h"

namespace engine::ui {

void setScreenSize(int width, int height);
Vector2 screenSize();

}  // namespace engine::ui
