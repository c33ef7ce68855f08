/*
 * Turns a string into positioned glyphs. layoutText() gets coloured runs, cuts them into
 * paragraphs of letters that carry their own advance, lets wrapParagraph() divide each into lines,
 * and then places the block by its alignment. Lines are index ranges into a paragraph, so letters
 * are not copied again. Vertical alignment needs the total height, which is why all lines are
 * collected before the first glyph is placed.
 */
#include "frontend/text/text_layout.h"

#include <string>

#include "engine/ui/rich_text.h"
#include "frontend/text/utf8.h"

namespace frontend {

using engine::Color;

namespace {

struct Letter {
    char32_t codepoint;
    Color color;
    float advance;
};

bool isSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

// Chinese, Japanese and Korean text may break between any two characters.
bool isWide(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

// Closing punctuation stays with the word before it instead of starting a line.
bool mayNotStartLine(char32_t c) {
    static constexpr std::u32string_view kClosing = U"，。！？、；：）》」』】〉…,.!?;:)%";
    return kClosing.find(c) != std::u32string_view::npos;
}

// Whether a line may begin at letter k, which must be at least 1. After a space the answer is yes,
// while a space following a word is refused and so stays on that word's line. Otherwise a wide
// character on either side allows the break, unless letter k is closing punctuation.
bool breakBefore(const std::vector<Letter>& s, size_t k) {
    if (isSpace(s[k - 1].codepoint)) return true;
    if (isSpace(s[k].codepoint) || mayNotStartLine(s[k].codepoint)) return false;
    return isWide(s[k - 1].codepoint) || isWide(s[k].codepoint);
}

struct Line {
    size_t begin, end;  // letters [begin, end) of the paragraph
    float width;        // without trailing spaces
};

float widthOf(const std::vector<Letter>& s, size_t begin, size_t end) {
    while (end > begin && isSpace(s[end - 1].codepoint)) --end;
    float w = 0;
    for (size_t k = begin; k < end; ++k) w += s[k].advance;
    return w;
}

// Adds at least one line, even for an empty paragraph, so blank lines take up height. Wrapping is
// greedy: each line takes as many letters as fit.
void wrapParagraph(const std::vector<Letter>& s, float maxWidth, bool wrap, std::vector<Line>& lines) {
    if (s.empty() || !wrap) {
        lines.push_back({0, s.size(), widthOf(s, 0, s.size())});
        return;
    }
    size_t start = 0;
    while (start < s.size()) {
        float width = 0;
        size_t lastBreak = start;
        size_t end = s.size();
        for (size_t k = start; k < s.size(); ++k) {
            if (k > start && breakBefore(s, k)) lastBreak = k;
            float next = width + s[k].advance;
            // Spaces may overhang the edge. The test k > start leaves at least one letter on a
            // line, without which start would not move and the loop would not end. The 0.01
            // absorbs float rounding when the box is just as wide as the text.
            if (next > maxWidth + 0.01f && k > start && !isSpace(s[k].codepoint)) {
                // Goes back to the last break, or cuts in mid-word if there was none. With
                // advances of 10 and maxWidth 50, "abc def" overflows at e (60), returns to d, and
                // gives "abc" with width 30, then "def".
                end = lastBreak > start ? lastBreak : k;
                break;
            }
            width = next;
        }
        lines.push_back({start, end, widthOf(s, start, end)});
        start = end;
        if (start < s.size())
            while (start < s.size() && isSpace(s[start].codepoint)) ++start;
    }
}

// free is negative when the line is wider than the rectangle: -10 centred gives -5, so the line
// sticks out equally on both sides.
float alignX(TextAnchor a, float free) {
    switch (a) {
        case TextAnchor::UpperCenter: case TextAnchor::MiddleCenter: case TextAnchor::LowerCenter: return free * 0.5f;
        case TextAnchor::UpperRight: case TextAnchor::MiddleRight: case TextAnchor::LowerRight: return free;
        default: return 0;
    }
}

float alignY(TextAnchor a, float free) {
    switch (a) {
        case TextAnchor::MiddleLeft: case TextAnchor::MiddleCenter: case TextAnchor::MiddleRight: return free * 0.5f;
        case TextAnchor::LowerLeft: case TextAnchor::LowerCenter: case TextAnchor::LowerRight: return free;
        default: return 0;
    }
}

}  // namespace

TextLayout layoutText(std::string_view text, const TextStyle& style, engine::Rect rect, GlyphMetricsSource& metrics) {
    TextLayout out;
    if (text.empty() || style.fontSize <= 0) return out;
    std::vector<engine::TextRun> runs;
    if (style.richText)
        runs = engine::ParseRichText(text, style.color);
    else
        runs.push_back({std::string(text), style.color});

    // Paragraphs split at "\n", "\r\n" and a lone "\r".
    std::vector<std::vector<Letter>> paragraphs(1);
    for (const engine::TextRun& run : runs) {
        std::u32string letters = decodeUtf8(run.text);
        for (size_t i = 0; i < letters.size(); ++i) {
            char32_t c = letters[i];
            if (c == U'\r' || c == U'\n') {
                // Skips the second half of the pair, so it counts as one break.
                if (c == U'\r' && i + 1 < letters.size() && letters[i + 1] == U'\n') ++i;
                paragraphs.emplace_back();
                continue;
            }
            paragraphs.back().push_back({c, run.color, metrics.advance(c, style.fontSize)});
        }
    }

    LineMetrics lm = metrics.lineMetrics(style.fontSize);
    float lineHeight = lm.lineHeight * style.lineSpacing;
    // A rectangle without width cannot bound a line, so it turns wrapping off.
    bool wrap = style.wrap && rect.width > 0;
    int lineIndex = 0;
    std::vector<Line> lines;
    struct Placed {
        // Points into paragraphs, which must not grow once lines are collected.
        const std::vector<Letter>* paragraph;
        Line line;
    };
    std::vector<Placed> all;
    for (const auto& p : paragraphs) {
        lines.clear();
        wrapParagraph(p, rect.width, wrap, lines);
        for (const Line& l : lines) all.push_back({&p, l});
    }
    // There is at least one paragraph, and one line for each, so size() - 1 cannot wrap around.
    // Three lines with line height 20, ascender 16 and descender -4 give 2 * 20 + 20 = 60; line
    // spacing stretches only the gaps.
    out.height = float(all.size() - 1) * lineHeight + (lm.ascender - lm.descender);
    float top = rect.y + alignY(style.alignment, rect.height - out.height);
    for (const Placed& placed : all) {
        float x = rect.x + alignX(style.alignment, rect.width - placed.line.width);
        float baseline = top + float(lineIndex) * lineHeight + lm.ascender;
        const std::vector<Letter>& s = *placed.paragraph;
        for (size_t k = placed.line.begin; k < placed.line.end; ++k) {
            // Spaces are not listed but still move x.
            if (!isSpace(s[k].codepoint)) out.glyphs.push_back({s[k].codepoint, {x, baseline}, s[k].color, lineIndex});
            x += s[k].advance;
        }
        out.lineWidths.push_back(placed.line.width);
        ++lineIndex;
    }
    return out;
}

}  // namespace frontend
