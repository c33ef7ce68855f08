#pragma once
// Places the glyphs of a label in its rectangle: rich-text colours (the UI's own tag
// parser), line breaks ("\n", "\r\n"), word wrapping (between any two Chinese characters,
// at spaces in Latin text) and the nine alignments. Bold, italic and size tags are read
// but drawn in the label's one face and size. Pure arithmetic on glyph advances, so it is
// tested without GL. Coordinates are pixels with y growing downwards; the rectangle's x, y
// is its top-left.
#include <string_view>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/ui/text.h"

namespace frontend {

using TextAnchor = engine::TextAnchor;

struct LineMetrics {
    float ascender = 0;    // above the baseline
    float descender = 0;   // below the baseline, negative
    float lineHeight = 0;  // baseline to baseline
};

// Where glyph widths come from: the font face in the game, a fixed table in tests.
class GlyphMetricsSource {
public:
    virtual ~GlyphMetricsSource() = default;
    virtual float advance(char32_t codepoint, int pixelSize) = 0;
    virtual LineMetrics lineMetrics(int pixelSize) = 0;
};

struct TextStyle {
    int fontSize = 14;  // pixels
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;  // otherwise long lines run past the rectangle
    bool richText = true;
    engine::Color color = engine::Color::black();
    float lineSpacing = 1;
};

struct PlacedGlyph {
    char32_t codepoint;
    engine::Vector2 pen;  // the glyph origin on the baseline
    engine::Color color;
    int line;
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;  // spaces and line breaks are not listed
    std::vector<float> lineWidths;
    float height = 0;  // of the block of lines
};

TextLayout layoutText(std::string_view text, const TextStyle& style, engine::Rect rect, GlyphMetricsSource& metrics);

}  // namespace frontend
