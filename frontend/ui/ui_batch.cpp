/*
 * Collects UI geometry into one vertex list and a list of draws that refer to ranges of it. The
 * add methods first check whether anything can show, then append vertices and call commit(), which
 * starts a draw or extends the last one. Clips and opacities are stacks whose tops already include
 * what lies below, so pops must mirror pushes.
 */
#include "frontend/ui/ui_batch.h"

#include <algorithm>

namespace frontend {

using engine::Rect;

namespace {

Rect intersect(Rect a, Rect b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    // Rectangles that do not meet give a width or height of 0, not a negative size.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

void UiBatch::clear() {
    vertices_.clear();
    draws_.clear();
    clips_.clear();
    opacity_.clear();
}

void UiBatch::pushClip(Rect rect) { clips_.push_back(clips_.empty() ? rect : intersect(clips_.back(), rect)); }

void UiBatch::popClip() {
    if (!clips_.empty()) clips_.pop_back();
}

void UiBatch::pushOpacity(float alpha) { opacity_.push_back(opacity() * std::clamp(alpha, 0.0f, 1.0f)); }

void UiBatch::popOpacity() {
    if (!opacity_.empty()) opacity_.pop_back();
}

bool UiBatch::visible(Rect rect) const {
    if (opacity() <= 0) return false;
    if (clips_.empty()) return true;
    // A mere touch does not count: a clip from 0 to 100 and a rect starting at 100 overlap by 0.
    // The rect is only tested here, not cut.
    Rect c = intersect(clips_.back(), rect);
    return c.width > 0 && c.height > 0;
}

// first must be the vertex count from before the caller appended; if nothing was appended, no draw
// is recorded.
void UiBatch::commit(const Texture* texture, size_t first) {
    size_t count = vertices_.size() - first;
    if (count == 0) return;
    bool clipped = !clips_.empty();
    Rect clip = clipped ? clips_.back() : Rect{};
    if (!draws_.empty()) {
        UiDraw& last = draws_.back();
        // Only the last draw is considered, which keeps the painting order. Texture and clip must
        // agree and the vertices must follow on: a draw with first 0 and count 12 can take those
        // starting at 12.
        if (last.texture == texture && last.clipped == clipped && (!clipped || last.clip == clip) &&
            last.first + last.count == first) {
            last.count += count;
            return;
        }
    }
    draws_.push_back({texture, clipped, clip, first, count});
}

void UiBatch::addQuad(const Texture* texture, Rect rect, UvRect uv, engine::Color color) {
    if (!visible(rect)) return;
    size_t first = vertices_.size();
    appendQuad(vertices_, rect, uv, faded(color));
    commit(texture, first);
}

void UiBatch::addFilledImage(const Texture* texture, Rect rect, UvRect uv, engine::Color color,
                             const ImageFill& fill) {
    if (!visible(rect)) return;
    size_t first = vertices_.size();
    appendFilledImage(vertices_, rect, uv, faded(color), fill);
    commit(texture, first);
}

void UiBatch::addNineSlice(const Texture* texture, Rect rect, UvRect uv, Borders screenBorders, Borders uvBorders,
                           engine::Color color, bool fillCenter) {
    if (!visible(rect)) return;
    size_t first = vertices_.size();
    appendNineSlice(vertices_, rect, uv, screenBorders, uvBorders, faded(color), fillCenter);
    commit(texture, first);
}

void UiBatch::addTriangles(const Texture* texture, const std::vector<UiVertex>& triangles) {
    // There is no rectangle to test, so clipping does not skip anything here; the clip still
    // reaches the draw through commit().
    if (triangles.empty() || opacity() <= 0) return;
    size_t first = vertices_.size();
    float alpha = opacity();
    // v is a copy, so the caller's list keeps its own alpha.
    for (UiVertex v : triangles) {
        v.a *= alpha;
        vertices_.push_back(v);
    }
    commit(texture, first);
}

}  // namespace frontend
