#include "frontend/ui/ui_geometry.h"

#include <algorithm>
#include <cmath>

namespace frontend {

using engine::Color;
using engine::Rect;
using engine::Vector2;

namespace {

// A point given in 0..1 of the rectangle (y down), with its texture coordinate.
UiVertex at(Rect rect, UvRect uv, Color c, Vector2 f) {
    return {rect.x + rect.width * f.x,
            rect.y + rect.height * f.y,
            uv.min.x + (uv.max.x - uv.min.x) * f.x,
            uv.min.y + (uv.max.y - uv.min.y) * f.y,
            c.r, c.g, c.b, c.a};
}

void appendCell(std::vector<UiVertex>& out, Rect rect, UvRect uv, Color c, Vector2 f0, Vector2 f1) {
    if (f1.x <= f0.x || f1.y <= f0.y) return;
    UiVertex a = at(rect, uv, c, f0), b = at(rect, uv, c, {f1.x, f0.y});
    UiVertex d = at(rect, uv, c, {f0.x, f1.y}), e = at(rect, uv, c, f1);
    out.insert(out.end(), {a, b, e, a, e, d});
}

Vector2 originDirection(FillOrigin o) {
    switch (o) {
        case FillOrigin::Bottom: return {0, 1};
        case FillOrigin::Right: return {1, 0};
        case FillOrigin::Top: return {0, -1};
        case FillOrigin::Left: return {-1, 0};
    }
    return {0, 1};
}

// The edge point of the unit square around the centre in direction angle (radians, turning
// clockwise on screen from the origin direction), in 0..1 of the rectangle.
Vector2 squareEdge(Vector2 origin, float angle, bool clockwise) {
    float s = std::sin(clockwise ? angle : -angle), c = std::cos(angle);
    Vector2 d{origin.x * c - origin.y * s, origin.x * s + origin.y * c};
    float reach = std::max(std::fabs(d.x), std::fabs(d.y));
    return {0.5f + 0.5f * d.x / reach, 0.5f + 0.5f * d.y / reach};
}

void appendRadial(std::vector<UiVertex>& out, Rect rect, UvRect uv, Color color, const ImageFill& fill,
                  float amount) {
    constexpr float kTurn = 6.28318530718f;
    const float end = amount * kTurn;
    Vector2 origin = originDirection(fill.origin);
    UiVertex centre = at(rect, uv, color, {0.5f, 0.5f});
    // The sweep runs straight along an edge between corners, so the corners (every
    // eighth of a turn after the first) and the end are all the points needed.
    UiVertex previous = at(rect, uv, color, squareEdge(origin, 0, fill.clockwise));
    for (float corner = kTurn / 8; ; corner += kTurn / 4) {
        float angle = std::min(corner, end);
        UiVertex next = at(rect, uv, color, squareEdge(origin, angle, fill.clockwise));
        out.insert(out.end(), {centre, previous, next});
        previous = next;
        if (angle >= end) break;
    }
}

}  // namespace

void appendQuad(std::vector<UiVertex>& out, Rect rect, UvRect uv, Color color) {
    appendCell(out, rect, uv, color, {0, 0}, {1, 1});
}

void appendFilledImage(std::vector<UiVertex>& out, Rect rect, UvRect uv, Color color, const ImageFill& fill) {
    float amount = std::clamp(fill.amount, 0.0f, 1.0f);
    if (!(amount > 0)) return;  // also NaN
    if (amount >= 1) {
        appendQuad(out, rect, uv, color);
        return;
    }
    switch (fill.method) {
        case FillMethod::Horizontal:
            if (fill.origin == FillOrigin::Right)
                appendCell(out, rect, uv, color, {1 - amount, 0}, {1, 1});
            else
                appendCell(out, rect, uv, color, {0, 0}, {amount, 1});
            break;
        case FillMethod::Vertical:
            if (fill.origin == FillOrigin::Top)
                appendCell(out, rect, uv, color, {0, 0}, {1, amount});
            else
                appendCell(out, rect, uv, color, {0, 1 - amount}, {1, 1});
            break;
        case FillMethod::Radial360: appendRadial(out, rect, uv, color, fill, amount); break;
    }
}

void appendNineSlice(std::vector<UiVertex>& out, Rect rect, UvRect uv, Borders b, Borders ub, Color color,
                     bool fillCenter) {
    if (rect.width <= 0 || rect.height <= 0) return;
    float sx = b.left + b.right > rect.width ? rect.width / (b.left + b.right) : 1.0f;
    float sy = b.top + b.bottom > rect.height ? rect.height / (b.top + b.bottom) : 1.0f;
    // Cut lines in 0..1 of the rectangle and of the texture.
    const float xs[4] = {0, b.left * sx / rect.width, 1 - b.right * sx / rect.width, 1};
    const float ys[4] = {0, b.top * sy / rect.height, 1 - b.bottom * sy / rect.height, 1};
    const float us[4] = {uv.min.x, uv.min.x + ub.left, uv.max.x - ub.right, uv.max.x};
    const float vs[4] = {uv.min.y, uv.min.y + ub.top, uv.max.y - ub.bottom, uv.max.y};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            if (row == 1 && col == 1 && !fillCenter) continue;
            Rect cell{rect.x + rect.width * xs[col], rect.y + rect.height * ys[row],
                      rect.width * (xs[col + 1] - xs[col]), rect.height * (ys[row + 1] - ys[row])};
            UvRect cellUv{{us[col], vs[row]}, {us[col + 1], vs[row + 1]}};
            appendCell(out, cell, cellUv, color, {0, 0}, {1, 1});
        }
}

}  // namespace frontend
