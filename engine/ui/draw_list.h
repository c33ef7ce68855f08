#pragma once
// What the UI shows, back to front, for the front-end to draw and for pointer hit testing.
// Building the list also lays out the rectangles and refreshes the widgets' tints, so it
// always matches the current screen size.
//
// Order: root overlay canvases by sortingOrder (then scene order); inside a canvas the
// hierarchy order, a parent before its children and later siblings on top.
#include <array>
#include <vector>

#include "engine/math/color.h"
#include "engine/ui/canvas.h"

namespace engine {

class Graphic;

struct UiDrawItem {
    Graphic* graphic = nullptr;  // an Image, RawImage or Text (check the type)
    Canvas* canvas = nullptr;    // the root canvas it belongs to
    // World corners: bottom-left, top-left, top-right, bottom-right. Screen pixels with the
    // origin at the bottom-left under an overlay canvas.
    std::array<Vector3, 4> corners;
    Color color;  // colour x widget tint x canvas-group alpha
    bool clipped = false;
    Rect clip;  // the masks above it, as a box in the same space as the corners
    bool visible = true;      // false for a mask's own graphic that is not to be shown
    bool raycastable = true;  // takes the pointer: raycastTarget, and no group above blocks it

    // Whether a point (in the corners' space, z ignored) lies on the drawn rectangle.
    bool covers(Vector2 p) const;
};

// Every active root canvas of the live scenes drawn in this mode, in drawing order.
std::vector<Canvas*> RootCanvases(CanvasRenderMode mode = CanvasRenderMode::ScreenSpaceOverlay);
// One canvas, back to front.
std::vector<UiDrawItem> BuildDrawList(Canvas& canvas);
// Every overlay canvas, back to front: the whole screen UI.
std::vector<UiDrawItem> BuildScreenDrawList();

}  // namespace engine
