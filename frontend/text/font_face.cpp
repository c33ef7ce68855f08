/*
 * Opens one face of a font file with FreeType and answers for its glyphs: advances, line metrics
 * and coverage bitmaps. All three go through setSize() first, because a FreeType face holds one
 * current size, and the glyph slot inside it is overwritten by each load. Results are therefore
 * copied out, and advances are also cached per size and character.
 */
#include "frontend/text/font_face.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstring>

#include "engine/app/debug.h"

namespace frontend {

std::unique_ptr<FontFace> FontFace::Load(const FontFile& file) {
    std::unique_ptr<FontFace> f(new FontFace());
    f->file_ = file;
    if (FT_Init_FreeType(&f->library_) != 0) {
        // The handle must be null here: f is destroyed on return, and the destructor releases
        // whatever handles are set.
        f->library_ = nullptr;
        engine::Debug::LogError("font: FreeType does not start");
        return nullptr;
    }
    if (FT_New_Face(f->library_, file.path.c_str(), file.faceIndex, &f->face_) != 0) {
        f->face_ = nullptr;
        engine::Debug::LogError("font: cannot open face {} of {}", file.faceIndex, file.path);
        return nullptr;
    }
    engine::Debug::write(engine::LogLevel::Debug,
                         fmt::format("font: {} (face {} of {})", f->face_->family_name ? f->face_->family_name : "?",
                                     file.faceIndex, file.path));
    return f;
}

FontFace::~FontFace() {
    // The face goes first, as FT_Done_FreeType also frees the faces still open in its library.
    if (face_) FT_Done_Face(face_);
    if (library_) FT_Done_FreeType(library_);
}

bool FontFace::setSize(int pixelSize) {
    if (pixelSize == currentSize_) return true;
    if (FT_Set_Pixel_Sizes(face_, 0, FT_UInt(pixelSize)) != 0) return false;
    currentSize_ = pixelSize;
    return true;
}

float FontFace::advance(char32_t codepoint, int pixelSize) {
    // Size in the high half, code point in the low: 'A' at 14 pixels gives 0x0000000E00000041. A
    // failed load is cached too, as width 0, and is not tried again.
    std::uint64_t key = (std::uint64_t(pixelSize) << 32) | codepoint;
    auto it = advances_.find(key);
    if (it != advances_.end()) return it->second;
    float value = 0;
    // FreeType gives advances in 1/64 pixel, so 896 becomes 14.0.
    if (setSize(pixelSize) && FT_Load_Char(face_, codepoint, FT_LOAD_DEFAULT) == 0)
        value = float(face_->glyph->advance.x) / 64.0f;
    advances_.emplace(key, value);
    return value;
}

LineMetrics FontFace::lineMetrics(int pixelSize) {
    if (!setSize(pixelSize)) return {};
    const FT_Size_Metrics& m = face_->size->metrics;
    return {float(m.ascender) / 64.0f, float(m.descender) / 64.0f, float(m.height) / 64.0f};
}

GlyphBitmap FontFace::rasterize(char32_t codepoint, int pixelSize) {
    GlyphBitmap out;
    if (!setSize(pixelSize) || FT_Load_Char(face_, codepoint, FT_LOAD_RENDER) != 0) return out;
    const FT_Bitmap& bmp = face_->glyph->bitmap;
    out.width = int(bmp.width);
    out.height = int(bmp.rows);
    out.left = face_->glyph->bitmap_left;
    out.top = face_->glyph->bitmap_top;
    out.pixels.resize(size_t(out.width) * size_t(out.height));
    // Goes row by row, since the step between rows in FreeType's buffer (pitch) can differ from
    // the width, while pixels has no gaps.
    for (int row = 0; row < out.height; ++row)
        std::memcpy(out.pixels.data() + size_t(row) * size_t(out.width), bmp.buffer + row * bmp.pitch,
                    size_t(out.width));
    return out;
}

// Index 0 stands for the font's missing-glyph shape.
bool FontFace::hasGlyph(char32_t codepoint) const { return FT_Get_Char_Index(face_, codepoint) != 0; }

}  // namespace frontend
