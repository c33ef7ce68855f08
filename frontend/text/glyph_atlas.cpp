/*
 * Packs glyph bitmaps left to right on shelves, each as high as its tallest glyph plus padding,
 * and remembers where they went. A request goes from the cache to rasterize() and then place(),
 * which also widens the band of dirty rows to upload. Once a shelf finds no room below, new glyphs
 * are refused until clear(), while cached ones are still served.
 */
#include "frontend/text/glyph_atlas.h"

#include <algorithm>
#include <cstring>

namespace frontend {

namespace {
constexpr int kPadding = 1;  // keeps bilinear sampling from bleeding in a neighbour
}

GlyphAtlas::GlyphAtlas(int size) : size_(size), pixels_(size_t(size) * size_t(size), 0) {}

void GlyphAtlas::clear() {
    std::fill(pixels_.begin(), pixels_.end(), 0);
    glyphs_.clear();
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    dirtyTop_ = 0;
    dirtyBottom_ = size_;
    full_ = false;
}

void GlyphAtlas::markUploaded() { dirtyTop_ = dirtyBottom_ = 0; }

std::optional<AtlasGlyph> GlyphAtlas::glyph(FontFace& face, char32_t codepoint, int pixelSize) {
    // The face is not part of the key, so one atlas must serve one face.
    std::uint64_t key = (std::uint64_t(pixelSize) << 32) | codepoint;
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;
    if (full_) return std::nullopt;
    std::optional<AtlasGlyph> placed = place(face.rasterize(codepoint, pixelSize));
    if (placed) glyphs_.emplace(key, *placed);
    return placed;
}

std::optional<AtlasGlyph> GlyphAtlas::place(const GlyphBitmap& bitmap) {
    AtlasGlyph g;
    g.width = bitmap.width;
    g.height = bitmap.height;
    g.left = bitmap.left;
    g.top = bitmap.top;
    if (bitmap.width == 0 || bitmap.height == 0) return g;  // nothing to draw, still a known glyph

    int w = bitmap.width + kPadding, h = bitmap.height + kPadding;
    // Too big even for an empty atlas, so full_ stays unset: a clear() would not help.
    if (w > size_ || h > size_) return std::nullopt;
    // With size 1024 and shelfX_ at 1015, a glyph 10 wide needs 11 columns, would reach 1026 and
    // so opens a new shelf.
    if (shelfX_ + w > size_) {
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (shelfY_ + h > size_) {
        full_ = true;
        return std::nullopt;
    }
    for (int row = 0; row < bitmap.height; ++row)
        std::memcpy(&pixels_[size_t(shelfY_ + row) * size_t(size_) + size_t(shelfX_)],
                    &bitmap.pixels[size_t(row) * size_t(bitmap.width)], size_t(bitmap.width));
    float inv = 1.0f / float(size_);
    g.uv = {float(shelfX_) * inv, float(shelfY_) * inv, float(bitmap.width) * inv, float(bitmap.height) * inv};
    // A clean atlas has dirtyTop_ at 0, which min() would keep. Starting from the shelf, a 12-row
    // glyph at row 40 dirties just rows 40 to 51.
    if (!dirty()) dirtyTop_ = shelfY_;
    dirtyTop_ = std::min(dirtyTop_, shelfY_);
    dirtyBottom_ = std::max(dirtyBottom_, shelfY_ + bitmap.height);
    shelfX_ += w;
    shelfHeight_ = std::max(shelfHeight_, h);
    return g;
}

}  // namespace frontend
