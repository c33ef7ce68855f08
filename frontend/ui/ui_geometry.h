#pragma once
// Triangles for UI images in window pixels (y down): plain quads, images filled to an
// amount (horizontal, vertical, radial) as gauges and progress rings use, and nine-slice
// panels whose corners keep their size.
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/ui/image.h"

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

using FillMethod = engine::FillMethod;

// An image's fill, as the image component holds it.
struct ImageFill {
    FillMethod method = FillMethod::Radial360;
    // Where the fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    // Radial90, around a corner: 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right.
    // Radial180, around an edge's middle: 0 bottom, 1 left, 2 top, 3 right.
    // Radial360, around the centre, the direction it starts in: 0 bottom, 1 right, 2 top, 3 left.
    int origin = 0;
    float amount = 1;       // 0..1
    bool clockwise = true;  // radial fills, as seen on screen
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
