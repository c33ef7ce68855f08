/*
 * Draws labels by joining the font face, the layout, the glyph atlas and its texture. addText()
 * lays the text out, fetches its glyphs from the atlas, builds quads in scratch_, uploads the rows
 * that changed and hands the quads to the batch. The atlas is emptied only in beginFrame(), so
 * that call must come before the frame's texts.
 */
#include "frontend/text/text_renderer.h"

#include <cmath>

#include "engine/app/debug.h"
#include "frontend/text/font_lookup.h"

namespace frontend {

std::unique_ptr<TextRenderer> TextRenderer::Create() {
    std::unique_ptr<TextRenderer> r(new TextRenderer());
    // Without a font face_ stays null, which layout() and addText() check before using it.
    if (auto file = findFont(kUiFontFamily)) r->face_ = FontFace::Load(*file);
    r->texture_ = Texture::Create(r->atlas_.size(), r->atlas_.size(), TextureFormat::Alpha8, r->atlas_.pixels().data());
    r->atlas_.markUploaded();
    return r;
}

void TextRenderer::beginFrame() {
    if (!atlas_.full()) return;
    if (!reportedFull_) {
        engine::Debug::Log("text: glyph atlas full, starting a fresh one");
        reportedFull_ = true;
    }
    atlas_.clear();
}

TextLayout TextRenderer::layout(std::string_view text, const TextStyle& style, engine::Rect rect) {
    if (!face_) return {};
    return layoutText(text, style, rect, *face_);
}

void TextRenderer::addText(UiBatch& batch, std::string_view text, const TextStyle& style, engine::Rect rect) {
    if (!face_ || text.empty() || batch.opacity() <= 0) return;
    TextLayout placed = layoutText(text, style, rect, *face_);
    scratch_.clear();
    for (const PlacedGlyph& g : placed.glyphs) {
        std::optional<AtlasGlyph> a = atlas_.glyph(*face_, g.codepoint, style.fontSize);
        // A glyph that finds no room is left out without stopping the rest of the label.
        if (!a || a->width == 0) continue;
        // Whole pixels keep the hinted glyphs sharp.
        float x = std::round(g.pen.x) + float(a->left);
        // top counts upwards and y downwards: a baseline at 100 and a top of 12 put the quad at
        // 88.
        float y = std::round(g.pen.y) - float(a->top);
        engine::Rect quad{x, y, float(a->width), float(a->height)};
        UvRect uv{{a->uv.x, a->uv.y}, {a->uv.xMax(), a->uv.yMax()}};
        appendQuad(scratch_, quad, uv, g.color);
    }
    upload();
    batch.addTriangles(texture_.get(), scratch_);
}

void TextRenderer::upload() {
    if (!atlas_.dirty()) return;
    int top = atlas_.dirtyTop();
    int rows = atlas_.dirtyBottom() - top;
    // The band spans full rows, so its data starts top * size() bytes in: row 40 of a 2048 atlas
    // is byte 81920.
    texture_->update(0, top, atlas_.size(), rows, atlas_.pixels().data() + size_t(top) * size_t(atlas_.size()),
                     atlas_.size());
    atlas_.markUploaded();
}

}  // namespace frontend
