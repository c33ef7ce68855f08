#pragma once
// Triangles for UI images in window pixels (y down): plain quads, images filled to an
// amount (horizontal, vertical, radial 360) as gauges and progress rings use, and
// nine-slice panels whose corners keep their size.
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace frontend {

struct UiVertex {
    float x, y;
    float u, v;
    float r, g, b, a;
};

// Texture coordinates of an image: uvMin at the rectangle's top-left corner, uvMax at its
// bottom-right.
struct UvRect {
    engine::Vector2 min{0, 0};
    engine::Vector2 max{1, 1};
};

enum class FillMethod { Horizontal, Vertical, Radial360 };
// Where the filled part starts. Horizontal: Left or Right; Vertical: Bottom or Top;
// Radial360: the direction from the centre where the sweep begins.
enum class FillOrigin { Bottom, Right, Top, Left };

struct ImageFill {
    FillMethod method = FillMethod::Radial360;
    FillOrigin origin = FillOrigin::Bottom;
    float amount = 1;       // 0..1
    bool clockwise = true;  // Radial360 only, as seen on screen
};

// Border widths, in pixels on screen or in 0..1 of the texture.
struct Borders {
    float left = 0, top = 0, right = 0, bottom = 0;
};

void appendQuad(std::vector<UiVertex>& out, engine::Rect rect, UvRect uv, engine::Color color);
void appendFilledImage(std::vector<UiVertex>& out, engine::Rect rect, UvRect uv, engine::Color color,
                       const ImageFill& fill);
// Corners keep their size and edges stretch one way; when the rectangle is smaller than
// two borders, both shrink in proportion.
void appendNineSlice(std::vector<UiVertex>& out, engine::Rect rect, UvRect uv, Borders screenBorders,
                     Borders uvBorders, engine::Color color, bool fillCenter = true);

}  // namespace frontend
