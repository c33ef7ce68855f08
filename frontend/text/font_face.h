#pragma once
// One FreeType face at any pixel size: glyph advances for layout and grey-level bitmaps
// for the atlas.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "frontend/text/font_lookup.h"
#include "frontend/text/text_layout.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace frontend {

struct GlyphBitmap {
    int width = 0, height = 0;
    int left = 0, top = 0;  // from the pen to the bitmap's top-left, y up
    std::vector<std::uint8_t> pixels;  // width * height coverage bytes
};

class FontFace : public GlyphMetricsSource {
public:
    // Null, with a log line, when the file cannot be opened as a font.
    static std::unique_ptr<FontFace> Load(const FontFile& file);
    ~FontFace() override;
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    float advance(char32_t codepoint, int pixelSize) override;
    LineMetrics lineMetrics(int pixelSize) override;
    GlyphBitmap rasterize(char32_t codepoint, int pixelSize);
    bool hasGlyph(char32_t codepoint) const;
    const FontFile& file() const { return file_; }

private:
    FontFace() = default;
    bool setSize(int pixelSize);

    FT_LibraryRec_* library_ = nullptr;
    FT_FaceRec_* face_ = nullptr;
    FontFile file_;
    int currentSize_ = 0;
    std::unordered_map<std::uint64_t, float> advances_;
};

}  // namespace frontend
