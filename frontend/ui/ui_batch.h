#pragma once
// One frame's UI as triangles in window pixels, cut into draws where the texture or the
// clipping rectangle changes. Clip rectangles (scroll views, masks) and opacity
// multipliers (opacity groups) nest.
#include <vector>

#include "frontend/ui/ui_geometry.h"

namespace frontend {

class Texture;

struct UiDraw {
    const Texture* texture;  // null: plain colour
    bool clipped;
    engine::Rect clip;
    size_t first, count;  // vertices
};

class UiBatch {
public:
    void clear();

    void pushClip(engine::Rect rect);  // intersected with the enclosing clip
    void popClip();
    void pushOpacity(float alpha);  // multiplies the enclosing opacity
    void popOpacity();
    float opacity() const { return opacity_.empty() ? 1.0f : opacity_.back(); }

    void addQuad(const Texture* texture, engine::Rect rect, UvRect uv, engine::Color color);
    void addFilledImage(const Texture* texture, engine::Rect rect, UvRect uv, engine::Color color,
                        const ImageFill& fill);
    void addNineSlice(const Texture* texture, engine::Rect rect, UvRect uv, Borders screenBorders, Borders uvBorders,
                      engine::Color color, bool fillCenter = true);
    // Triangles already built (text); their colours get the current opacity.
    void addTriangles(const Texture* texture, const std::vector<UiVertex>& triangles);

    const std::vector<UiVertex>& vertices() const { return vertices_; }
    const std::vector<UiDraw>& draws() const { return draws_; }

private:
    // Whether anything drawn in rect can show through the current clip.
    bool visible(engine::Rect rect) const;
    engine::Color faded(engine::Color c) const { return {c.r, c.g, c.b, c.a * opacity()}; }
    void commit(const Texture* texture, size_t first);

    std::vector<UiVertex> vertices_;
    std::vector<UiDraw> draws_;
    std::vector<engine::Rect> clips_;
    std::vector<float> opacity_;
};

}  // namespace frontend
