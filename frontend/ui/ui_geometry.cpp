/*
 * Builds the triangle lists for UI images, appending to the caller's vertex vector so that several
 * shapes can share one. Straight-cut shapes are made of cells: a part of the rectangle in 0..1,
 * with position and texture coordinate taken at the same fraction, so a partly filled image is
 * cropped and not squeezed. Radial fills first pick a pivot, a start direction and a range, then
 * lay a triangle fan from the pivot to points on the rectangle's edge. Nothing is kept between
 * calls.
 */
#include "frontend/ui/ui_geometry.h"

#include <algorithm>
#include <cmath>
#include <utility>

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
    // An amount so small that 1 - amount rounds to 1 leaves an empty cell, which adds nothing.
    if (f1.x <= f0.x || f1.y <= f0.y) return;
    UiVertex a = at(rect, uv, c, f0), b = at(rect, uv, c, {f1.x, f0.y});
    UiVertex d = at(rect, uv, c, {f0.x, f1.y}), e = at(rect, uv, c, f1);
    // Two triangles sharing the diagonal from top-left to bottom-right, six vertices in all,
    // because the list is drawn without indices.
    out.insert(out.end(), {a, b, e, a, e, d});
}

Vector2 turnedClockwise(Vector2 d, float angle) {
    // On screen with y down, a positive angle turns clockwise.
    float s = std::sin(angle), c = std::cos(angle);
    return {d.x * c - d.y * s, d.x * s + d.y * c};
}

// Where a ray from inside (or on the edge of) the unit square leaves it.
Vector2 exitPoint(Vector2 from, Vector2 d) {
    float t = 1e30f;
    // Each axis the ray moves along gives the distance to the side ahead, and the nearest side
    // wins. The 1e-6 limit avoids dividing by a component that is zero but for rounding; d must
    // not be zero on both axes.
    if (d.x > 1e-6f) t = std::min(t, (1 - from.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, -from.x / d.x);
    if (d.y > 1e-6f) t = std::min(t, (1 - from.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, -from.y / d.y);
    return from + d * t;
}

// Angles are measured in the unit square, not in pixels, so an eighth of a turn from the centre's
// start direction points at a corner whatever the rectangle's shape.
struct Sweep {
    Vector2 pivot, start;  // in 0..1 of the rectangle
    float range;           // radians for a full fill
};

Sweep sweepOf(const ImageFill& fill) {
    constexpr float kPi = 3.14159265359f;
    // Keeps the table index in 0..3 for any origin; 5 becomes 1.
    int o = fill.origin & 3;
    switch (fill.method) {
        case FillMethod::Radial90: {
            const Vector2 corners[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
            Vector2 p = corners[o];
            // Both directions lead into the rectangle. For origin 0, bottom-left, they are right
            // (1) and up (-1); the signs differ, so a clockwise fill starts upwards.
            Vector2 alongX{p.x == 0 ? 1.0f : -1.0f, 0}, alongY{0, p.y == 0 ? 1.0f : -1.0f};
            // Clockwise starts on the edge from which a clockwise quarter turn reaches the other.
            bool xFirst = (alongX.x == alongY.y) == fill.clockwise;
            return {p, xFirst ? alongX : alongY, kPi / 2};
        }
        case FillMethod::Radial180: {
            const Vector2 middles[4] = {{0.5f, 1}, {0, 0.5f}, {0.5f, 0}, {1, 0.5f}};
            const Vector2 inward[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
            Vector2 n = inward[o];
            // The start is the inward direction turned a quarter back against the sweep: from the
            // bottom edge, inward is up, so a clockwise fill starts at the left.
            return {middles[o], fill.clockwise ? Vector2{n.y, -n.x} : Vector2{-n.y, n.x}, kPi};
        }
        default: {
            const Vector2 directions[4] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
            return {{0.5f, 0.5f}, directions[o], 2 * kPi};
        }
    }
}

void appendRadial(std::vector<UiVertex>& out, Rect rect, UvRect uv, Color color, const ImageFill& fill,
                  float amount) {
    constexpr float kTurn = 6.28318530718f;
    Sweep sw = sweepOf(fill);
    float end = amount * sw.range;
    float sign = fill.clockwise ? 1.0f : -1.0f;
    // The swept edge runs straight between corners, so the corners passed on the way and
    // the two ends are all the points the fan needs.
    std::vector<std::pair<float, Vector2>> edge{{0.0f, exitPoint(sw.pivot, sw.start)}};
    for (Vector2 corner : {Vector2{0, 0}, Vector2{1, 0}, Vector2{1, 1}, Vector2{0, 1}}) {
        Vector2 v = corner - sw.pivot;
        if (v.sqrMagnitude() < 1e-8f) continue;
        // Angle from the start in the direction of the fill, brought into 0..2 pi below. Starting
        // down from the centre, the bottom-left corner comes at pi/4 clockwise.
        float angle = std::atan2(sign * (sw.start.x * v.y - sw.start.y * v.x), Vector2::Dot(sw.start, v));
        if (angle < 0) angle += kTurn;
        // A corner at angle 0 is already the start point.
        if (angle > 1e-4f && angle < end) edge.push_back({angle, corner});
    }
    // Corners were found in a fixed order, but the fan needs them in sweep order; the start stays
    // first.
    std::sort(edge.begin() + 1, edge.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    edge.push_back({end, exitPoint(sw.pivot, turnedClockwise(sw.start, sign * end))});
    UiVertex pivot = at(rect, uv, color, sw.pivot);
    for (size_t i = 0; i + 1 < edge.size(); ++i)
        out.insert(out.end(), {pivot, at(rect, uv, color, edge[i].second), at(rect, uv, color, edge[i + 1].second)});
}

}  // namespace

void appendQuad(std::vector<UiVertex>& out, Rect rect, UvRect uv, Color color) {
    appendCell(out, rect, uv, color, {0, 0}, {1, 1});
}

void appendFilledImage(std::vector<UiVertex>& out, Rect rect, UvRect uv, Color color, const ImageFill& fill) {
    float amount = std::clamp(fill.amount, 0.0f, 1.0f);
    if (!(amount > 0)) return;  // also NaN
    // The radial code therefore sees only amounts below 1, where start and end differ.
    if (amount >= 1) {
        appendQuad(out, rect, uv, color);
        return;
    }
    switch (fill.method) {
        case FillMethod::Horizontal:
            if (fill.origin == 1)
                appendCell(out, rect, uv, color, {1 - amount, 0}, {1, 1});
            else
                appendCell(out, rect, uv, color, {0, 0}, {amount, 1});
            break;
        case FillMethod::Vertical:
            if (fill.origin == 1)
                appendCell(out, rect, uv, color, {0, 0}, {1, amount});
            else
                appendCell(out, rect, uv, color, {0, 1 - amount}, {1, 1});
            break;
        default: appendRadial(out, rect, uv, color, fill, amount); break;
    }
}

void appendNineSlice(std::vector<UiVertex>& out, Rect rect, UvRect uv, Borders b, Borders ub, Color color,
                     bool fillCenter) {
    if (rect.width <= 0 || rect.height <= 0) return;
    // Borders of 20 and 20 in a width of 30 give 0.75: each becomes 15 and the middle column has
    // no width.
    float sx = b.left + b.right > rect.width ? rect.width / (b.left + b.right) : 1.0f;
    float sy = b.top + b.bottom > rect.height ? rect.height / (b.top + b.bottom) : 1.0f;
    // Cut lines in 0..1 of the rectangle and of the texture.
    const float xs[4] = {0, b.left * sx / rect.width, 1 - b.right * sx / rect.width, 1};
    const float ys[4] = {0, b.top * sy / rect.height, 1 - b.bottom * sy / rect.height, 1};
    // Texture borders are not shrunk, so a smaller corner still shows its whole picture.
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
