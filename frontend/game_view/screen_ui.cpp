/*
 * Paints the engine's UI draw list into a batch, item by item in list order. Each item brings four
 * corners in the engine's coordinates, where y grows upwards; ScreenMapping turns them into window
 * coordinates, where y grows downwards, so tops and bottoms swap along the way. The graphic's
 * dynamic type picks the drawing function. Text, filled images and upright images are reduced to a
 * box, while the rest keep their exact corners.
 */
#include "frontend/game_view/screen_ui.h"

#include <algorithm>

#include "engine/ui/canvas.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace frontend {

namespace {

// The smallest upright box round the mapped corners, whatever their order. For a turned widget it
// is larger than the widget: a 100 by 100 square at 45 degrees gives about 141 by 141.
engine::Rect windowBox(const std::array<engine::Vector3, 4>& corners, const ScreenMapping& m) {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const engine::Vector3& c : corners) {
        engine::Vector2 p = m.toWindow({c.x, c.y});
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

engine::Rect windowClip(engine::Rect clip, const ScreenMapping& m) {
    // The clip's upper edge is its yMax, which maps to the smaller y in the window.
    engine::Vector2 topLeft = m.toWindow({clip.x, clip.yMax()});
    return {topLeft.x, topLeft.y, clip.width * m.scaleX, clip.height * m.scaleY};
}

// The sprite's part of its texture; sprite rectangles count pixels from the bottom row.
UvRect spriteUv(const engine::Sprite& sprite) {
    const engine::Texture* t = sprite.texture.get();
    // Also keeps the divisions below from dividing by zero; the caller then gets the default
    // UvRect.
    if (!t || t->width < 1 || t->height < 1) return {};
    float w = float(t->width), h = float(t->height);
    const engine::Rect& r = sprite.rect;
    // For a texture 256 high, a sprite at y 0 with height 64 covers v from 0.75 to 1.
    return {{r.x / w, 1 - r.yMax() / h}, {r.xMax() / w, 1 - r.y / h}};
}

// Rotated widgets (the steering wheel) keep their corners: two triangles instead of a box.
void addCorners(UiBatch& batch, const Texture* texture, const std::array<engine::Vector3, 4>& corners, UvRect uv,
                engine::Color color, const ScreenMapping& m) {
    // bottom-left, top-left, top-right, bottom-right
    engine::Vector2 uvs[4] = {{uv.min.x, uv.max.y}, uv.min, {uv.max.x, uv.min.y}, uv.max};
    UiVertex v[4];
    for (int i = 0; i < 4; ++i) {
        engine::Vector2 p = m.toWindow({corners[i].x, corners[i].y});
        v[i] = {p.x, p.y, uvs[i].x, uvs[i].y, color.r, color.g, color.b, color.a};
    }
    // The two triangles share the diagonal from bottom-left to top-right.
    batch.addTriangles(texture, {v[0], v[1], v[2], v[0], v[2], v[3]});
}

// Tests the left edge for upright and the top edge for level, which is enough for a rectangle. A
// quarter turn fails the test, so its picture is turned along with its corners.
bool axisAligned(const std::array<engine::Vector3, 4>& c) {
    return std::abs(c[0].x - c[1].x) < 0.01f && std::abs(c[1].y - c[2].y) < 0.01f;
}

void drawImage(UiBatch& batch, GpuAssets& assets, const engine::Image& image, const engine::UiDrawItem& item,
               const ScreenMapping& m) {
    const engine::Sprite* sprite = image.sprite.get();
    const Texture* texture = sprite ? assets.texture(sprite->texture.get()) : nullptr;
    UvRect uv = sprite ? spriteUv(*sprite) : UvRect{};
    if (image.type == engine::ImageType::Filled) {
        ImageFill fill{image.fillMethod, image.fillOrigin, image.fillAmount(), image.fillClockwise};
        batch.addFilledImage(texture, windowBox(item.corners, m), uv, item.color, fill);
    } else if (axisAligned(item.corners)) {
        batch.addQuad(texture, windowBox(item.corners, m), uv, item.color);
    } else {
        addCorners(batch, texture, item.corners, uv, item.color, m);
    }
}

void drawRawImage(UiBatch& batch, GpuAssets& assets, const engine::RawImage& image, const engine::UiDrawItem& item,
                  const ScreenMapping& m) {
    const engine::Rect& r = image.uvRect;
    // A render texture's rows run from the bottom like the GL picture it holds.
    bool fromBottom = dynamic_cast<const engine::RenderTexture*>(image.texture.get()) != nullptr;
    // The min corner is the top of the picture. For the full rectangle a render texture thus runs
    // from v 1 at the top to 0, any other texture from 0 to 1.
    UvRect uv = fromBottom ? UvRect{{r.x, r.yMax()}, {r.xMax(), r.y}} : UvRect{{r.x, 1 - r.yMax()}, {r.xMax(), 1 - r.y}};
    addCorners(batch, assets.texture(image.texture.get()), item.corners, uv, item.color, m);
}

void drawText(UiBatch& batch, TextRenderer& text, const engine::Text& label, const engine::UiDrawItem& item,
              const ScreenMapping& m) {
    if (label.text.empty()) return;
    // A world-space canvas's sizes are in its own units, which the mapping already took.
    bool onScreen = item.canvas && item.canvas->renderMode == engine::CanvasRenderMode::ScreenSpaceOverlay;
    float canvasScale = onScreen ? item.canvas->scaleFactor() : 1;
    TextStyle style;
    // Adding 0.5 before the cut rounds to the nearest size: 15 at a canvas scale of 1.5 is 22.5
    // and becomes 23. The floor of 1 keeps tiny scales from asking for size 0.
    style.fontSize = std::max(1, int(label.fontSize * canvasScale * m.scaleY + 0.5f));
    style.alignment = label.alignment;
    style.richText = label.supportRichText;
    style.color = item.color;
    style.lineSpacing = label.lineSpacing;
    text.addText(batch, label.text, style, windowBox(item.corners, m));
}

}  // namespace

void drawScreenUi(UiBatch& batch, TextRenderer& text, GpuAssets& assets, const ScreenMapping& m) {
    drawUiItems(batch, text, assets, engine::BuildScreenDrawList(), m);
}

void drawUiItems(UiBatch& batch, TextRenderer& text, GpuAssets& assets, const std::vector<engine::UiDrawItem>& items,
                 const ScreenMapping& m) {
    for (const engine::UiDrawItem& item : items) {
        // Skipped before the clip is pushed, so each push below still meets its pop.
        if (!item.visible || item.color.a <= 0) continue;
        if (item.clipped) batch.pushClip(windowClip(item.clip, m));
        if (auto* label = dynamic_cast<const engine::Text*>(item.graphic)) drawText(batch, text, *label, item, m);
        else if (auto* image = dynamic_cast<const engine::Image*>(item.graphic)) drawImage(batch, assets, *image, item, m);
        else if (auto* raw = dynamic_cast<const engine::RawImage*>(item.graphic)) drawRawImage(batch, assets, *raw, item, m);
        // The clip belongs to this item alone; left in place, it would cut the items after it.
        if (item.clipped) batch.popClip();
    }
}

}  // namespace frontend
