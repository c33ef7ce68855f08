#pragma once
// Glyph bitmaps packed into one coverage image on shelves, filled as texts ask for new
// characters. The image is what the R8 atlas texture holds; dirty() tells what to upload.
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/math/color.h"
#include "frontend/text/font_face.h"

namespace frontend {

struct AtlasGlyph {
    engine::Rect uv;  // in 0..1 of the atlas, y down
    int width = 0, height = 0;
    int left = 0, top = 0;  // from the pen, y up
};

class GlyphAtlas {
public:
    explicit GlyphAtlas(int size = 1024);

    // The glyph's place, rasterising it on first use. Nullopt when the atlas is full; the
    // caller starts a fresh atlas at the next frame with clear().
    std::optional<AtlasGlyph> glyph(FontFace& face, char32_t codepoint, int pixelSize);
    void clear();

    int size() const { return size_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    bool full() const { return full_; }
    // Rows [dirtyTop, dirtyBottom) changed since the last markUploaded().
    bool dirty() const { return dirtyBottom_ > dirtyTop_; }
    int dirtyTop() const { return dirtyTop_; }
    int dirtyBottom() const { return dirtyBottom_; }
    void markUploaded();

private:
    std::optional<AtlasGlyph> place(const GlyphBitmap& bitmap);

    int size_;
    std::vector<std::uint8_t> pixels_;
    std::unordered_map<std::uint64_t, AtlasGlyph> glyphs_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    int dirtyTop_ = 0, dirtyBottom_ = 0;
    bool full_ = false;
};

}  // namespace frontend
