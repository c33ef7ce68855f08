/*
 * Checks where layoutText puts each glyph: line breaks, wrapping, alignment, colours and scaling.
 * Most tests use a fake source of glyph widths with round numbers, so the expected positions can
 * be worked out by hand. Spaces take up width but give no glyph, which matters wherever a test
 * picks a glyph by index. The last tests decode UTF-8 and look up real installed fonts, and one of
 * them is skipped when the interface font is not there.
 */
#include "frontend/text/text_layout.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include "engine/app/debug.h"
#include "frontend/text/font_face.h"
#include "frontend/text/font_lookup.h"
#include "frontend/text/utf8.h"

namespace {

using engine::Color;
using engine::Rect;
using frontend::layoutText;
using frontend::LineMetrics;
using frontend::TextAnchor;
using frontend::TextLayout;
using frontend::TextStyle;

// Fixed widths make the arithmetic checkable: Latin 10, Chinese 20, space 5 (at size 20),
// ascender 16, descender -4, line height 24.
class FixedMetrics : public frontend::GlyphMetricsSource {
public:
    // Widths grow in proportion to the size, so size 40 doubles them. Full-width punctuation such
    // as ， lies above the 0x2E80 limit and counts as 20, like a Chinese character.
    float advance(char32_t c, int size) override {
        float scale = float(size) / 20.0f;
        if (c == U' ') return 5 * scale;
        return (c >= 0x2E80 ? 20 : 10) * scale;
    }
    // The descender is negative, so a single line is 16 + 4 = 20 high, while lines follow each
    // other at 24.
    LineMetrics lineMetrics(int size) override {
        float s = float(size) / 20.0f;
        return {16 * s, -4 * s, 24 * s};
    }
};

std::string utf8(const char8_t* s) {
    std::u8string_view v(s);
    return std::string(v.begin(), v.end());
}

TextStyle style(TextAnchor a = TextAnchor::UpperLeft, bool wrap = true) {
    TextStyle s;
    s.fontSize = 20;
    s.alignment = a;
    s.wrap = wrap;
    s.color = Color::white();
    return s;
}

// The text of each line, rebuilt from the placed glyphs.
std::vector<std::u32string> lines(const TextLayout& t) {
    // Sized by the line widths and not by the glyphs, so a line without glyphs still appears as an
    // empty string.
    std::vector<std::u32string> out(t.lineWidths.size());
    for (const auto& g : t.glyphs) out[size_t(g.line)].push_back(g.codepoint);
    return out;
}

class TextLayoutTest : public ::testing::Test {
protected:
    FixedMetrics metrics;
    // The default rectangle is wide enough that none of the short texts wrap in it.
    TextLayout layout(const std::string& text, const TextStyle& s, Rect r = {0, 0, 1000, 200}) {
        return layoutText(text, s, r, metrics);
    }
};

TEST_F(TextLayoutTest, LineBreaksStartNewLinesOneLineHeightApart) {
    // The pair \r\n is one break, and a lone \n or \r is one each, which makes four lines.
    TextLayout t = layout("ab\r\ncd\nef\rgh", style());
    ASSERT_EQ(t.lineWidths.size(), 4u);
    EXPECT_EQ(lines(t), (std::vector<std::u32string>{U"ab", U"cd", U"ef", U"gh"}));
    for (const auto& g : t.glyphs) EXPECT_FLOAT_EQ(g.pen.y, 16.0f + 24.0f * float(g.line));
    EXPECT_FLOAT_EQ(t.glyphs[2].pen.x, 0.0f);  // 'c' starts at the left again
    // The last line adds only its own 20 and not a full line height: 72 + 20 = 92.
    EXPECT_FLOAT_EQ(t.height, 3 * 24.0f + 20.0f);
}

TEST_F(TextLayoutTest, EmptyLinesCountAndSpacesAreNotGlyphs) {
    TextLayout t = layout("a\n\nb c", style());
    ASSERT_EQ(t.lineWidths.size(), 3u);
    EXPECT_EQ(lines(t), (std::vector<std::u32string>{U"a", U"", U"bc"}));
    // Index 2 is 'c', as the space has no glyph: 10 for 'b' and 5 for the space.
    EXPECT_FLOAT_EQ(t.glyphs[2].pen.x, 15.0f);  // after 'b' and the space
    EXPECT_TRUE(layout("", style()).glyphs.empty());
}

struct AlignCase {
    const char* name;
    TextAnchor anchor;
    float x, baseline;
};
// Test names and failure messages show the case's name.
void PrintTo(const AlignCase& c, std::ostream* os) { *os << c.name; }

// Takes the fixed metrics and layout() from the plain fixture and adds the parameter.
class TextAlignment : public TextLayoutTest, public ::testing::WithParamInterface<AlignCase> {};

// "ab" is 20 wide and its block 20 high, in a 200 x 100 rectangle at (100, 50).
TEST_P(TextAlignment, PlacesTheBlockInTheRectangle) {
    const AlignCase& c = GetParam();
    TextLayout t = layout("ab", style(c.anchor), {100, 50, 200, 100});
    ASSERT_EQ(t.glyphs.size(), 2u);
    EXPECT_FLOAT_EQ(t.glyphs[0].pen.x, c.x);
    EXPECT_FLOAT_EQ(t.glyphs[1].pen.x, c.x + 10);
    EXPECT_FLOAT_EQ(t.glyphs[0].pen.y, c.baseline);
}

// Across, the left edge is 100, the centre 100 + (200 - 20) / 2 = 190 and the right 300 - 20 =
// 280. Down, the block's top is 50, 90 or 130, and the baseline lies 16 below it: 66, 106 or 146.
INSTANTIATE_TEST_SUITE_P(NineWays, TextAlignment,
                         ::testing::Values(AlignCase{"UpperLeft", TextAnchor::UpperLeft, 100, 66},
                                           AlignCase{"UpperCenter", TextAnchor::UpperCenter, 190, 66},
                                           AlignCase{"UpperRight", TextAnchor::UpperRight, 280, 66},
                                           AlignCase{"MiddleLeft", TextAnchor::MiddleLeft, 100, 106},
                                           AlignCase{"MiddleCenter", TextAnchor::MiddleCenter, 190, 106},
                                           AlignCase{"MiddleRight", TextAnchor::MiddleRight, 280, 106},
                                           AlignCase{"LowerLeft", TextAnchor::LowerLeft, 100, 146},
                                           AlignCase{"LowerCenter", TextAnchor::LowerCenter, 190, 146},
                                           AlignCase{"LowerRight", TextAnchor::LowerRight, 280, 146}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextLayoutTest, EachLineIsAlignedOnItsOwn) {
    // Glyph 0 is the whole first line and glyph 1 starts the second, so the two centred starts are
    // (100 - 20) / 2 and (100 - 60) / 2.
    TextLayout t = layout(utf8(u8"一\n一二三"), style(TextAnchor::MiddleCenter), {0, 0, 100, 100});
    ASSERT_EQ(t.glyphs.size(), 4u);
    EXPECT_FLOAT_EQ(t.glyphs[0].pen.x, 40.0f);  // 20 wide
    EXPECT_FLOAT_EQ(t.glyphs[1].pen.x, 20.0f);  // 60 wide
    // Two lines: block 24 + 20 high, centred.
    EXPECT_FLOAT_EQ(t.glyphs[0].pen.y, (100 - 44) / 2.0f + 16);
}

TEST_F(TextLayoutTest, LatinWrapsAtSpacesWhichDoNotCountAtTheLineEnd) {
    // "aaa bbb" takes 30 + 5 + 30 = 65, and the next space and word would reach 100, past 75. The
    // space at the break belongs to neither line.
    TextLayout t = layout("aaa bbb ccc", style(), {0, 0, 75, 200});
    EXPECT_EQ(lines(t), (std::vector<std::u32string>{U"aaabbb", U"ccc"}));
    EXPECT_FLOAT_EQ(t.lineWidths[0], 65.0f);
    EXPECT_FLOAT_EQ(t.glyphs[6].pen.x, 0.0f);  // the next line starts without the space

    TextLayout right = layout("aaa bbb ccc", style(TextAnchor::UpperRight), {0, 0, 75, 200});
    // 75 - 65. Had the space counted, this would be 5.
    EXPECT_FLOAT_EQ(right.glyphs[0].pen.x, 10.0f);  // trailing space ignored when aligning
}

TEST_F(TextLayoutTest, ChineseWrapsBetweenAnyTwoCharacters) {
    // Two characters take 40, and a third would need 60 of the 50 available.
    TextLayout t = layout(utf8(u8"一二三四五"), style(), {0, 0, 50, 200});
    EXPECT_EQ(lines(t), (std::vector<std::u32string>{U"一二", U"三四", U"五"}));
}

TEST_F(TextLayoutTest, ClosingPunctuationStaysWithThePrecedingCharacter) {
    // 一二 would just fill the 40, but then ， would begin the next line. So 二 moves down together
    // with it, and the first line stays short.
    TextLayout t = layout(utf8(u8"一二，三"), style(), {0, 0, 40, 200});
    EXPECT_EQ(lines(t), (std::vector<std::u32string>{U"一", U"二，", U"三"}));
}

TEST_F(TextLayoutTest, AWordLongerThanTheLineIsCutWhereItOverflows) {
    // Three letters take 30 and the fourth would reach 40, past 35. With no space to break at, the
    // word is cut there.
    TextLayout t = layout("abcdefgh", style(), {0, 0, 35, 200});
    EXPECT_EQ(lines(t), (std::vector<std::u32string>{U"abc", U"def", U"gh"}));
}

TEST_F(TextLayoutTest, WithoutWrappingALongLineRunsPastTheRectangle) {
    TextLayout t = layout("aaa bbb ccc", style(TextAnchor::UpperLeft, false), {0, 0, 30, 200});
    EXPECT_EQ(t.lineWidths.size(), 1u);
    EXPECT_FLOAT_EQ(t.lineWidths[0], 100.0f);
    TextLayout centred = layout("aaaa", style(TextAnchor::UpperCenter, false), {0, 0, 20, 200});
    // (20 - 40) / 2: centring may give a negative start.
    EXPECT_FLOAT_EQ(centred.glyphs[0].pen.x, -10.0f);  // overflows both sides evenly
}

TEST_F(TextLayoutTest, ColoursFollowTheGlyphsAcrossWrappedLines) {
    // Two characters fill 40 of the 45. The first digit would bring the second line to 50, so 80
    // moves to a third line and the colour change falls on a break.
    TextLayout t = layout(utf8(u8"<color=green>速度很快</color>80"), style(), {0, 0, 45, 200});
    ASSERT_EQ(t.glyphs.size(), 6u);
    EXPECT_EQ(lines(t), (std::vector<std::u32string>{U"速度", U"很快", U"80"}));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(t.glyphs[size_t(i)].color, Color::FromBytes(0, 128, 0));
    EXPECT_EQ(t.glyphs[4].color, Color::white());
}

TEST_F(TextLayoutTest, StyleTagsAreDrawnInTheLabelsOwnSizeAndUnknownTagsAsTyped) {
    TextLayout t = layout(utf8(u8"<b>粗</b><size=40>大</size><x>"), style());
    EXPECT_EQ(lines(t), (std::vector<std::u32string>{U"粗大<x>"}));
    EXPECT_FLOAT_EQ(t.glyphs[1].pen.x, 20.0f);
    EXPECT_FLOAT_EQ(t.lineWidths[0], 70.0f);
    TextLayout hex = layout(utf8(u8"<color=#008000ff>免费</color> 修理"), style());
    EXPECT_EQ(hex.glyphs[0].color, Color::FromBytes(0, 128, 0));
    // Index 2 is 修, as the space before it gives no glyph.
    EXPECT_EQ(hex.glyphs[2].color, Color::white());
}

TEST_F(TextLayoutTest, RichTextOffShowsTheTags) {
    TextStyle s = style();
    s.richText = false;
    TextLayout t = layout("<b>x</b>", s);
    // Three for <b>, one for x and four for </b>.
    EXPECT_EQ(t.glyphs.size(), 8u);
}

TEST_F(TextLayoutTest, LineSpacingAndFontSizeScaleTheLines) {
    TextStyle s = style();
    s.fontSize = 40;
    s.lineSpacing = 1.5f;
    TextLayout t = layout("a\nb", s);
    EXPECT_FLOAT_EQ(t.glyphs[0].pen.y, 32.0f);
    // Line spacing multiplies the distance between lines, 48 * 1.5 = 72, and leaves the first
    // baseline at the ascender, 32.
    EXPECT_FLOAT_EQ(t.glyphs[1].pen.y, 32.0f + 48.0f * 1.5f);
    EXPECT_FLOAT_EQ(t.glyphs[1].pen.x, 0.0f);
    EXPECT_FLOAT_EQ(t.lineWidths[0], 20.0f);
}

struct Utf8Case {
    const char* bytes;
    std::u32string codepoints;
};

// Each byte that can't be decoded gives its own replacement character, not one per broken
// sequence: the two bytes of the cut-off character give two. Decoding then goes on with the next
// byte, so the x after a stray byte survives.
TEST(Utf8, DecodesAndReplacesBrokenSequences) {
    const Utf8Case cases[] = {
        {"a\xc3\xa9\xe2\x82\xac\xf0\x9f\x9a\x9a", U"a\u00e9\u20ac\U0001F69A"},  // é € 🚚
        {"\xe9\x80\x9f", U"速"},
        {"\xc0\xaf", U"\uFFFD\uFFFD"},          // overlong '/'
        {"\xed\xa0\x80", U"\uFFFD\uFFFD\uFFFD"},  // surrogate
        {"\xe9\x80", U"\uFFFD\uFFFD"},          // cut short
        {"\x80x", U"\uFFFDx"},                  // stray continuation byte
    };
    for (const auto& c : cases) EXPECT_TRUE(frontend::decodeUtf8(c.bytes) == c.codepoints) << c.bytes;
}

// With the real face: the notes on Debian's fonts-noto-cjk say the Simplified Chinese
// face is the third in the collection.
TEST(UiFont, FindsSimplifiedChineseFaceWithItsGlyphs) {
    engine::Debug::clearCaptured();
    auto file = frontend::findFont(frontend::kUiFontFamily);
    ASSERT_TRUE(file.has_value());
    // findFont answers with another family when the wanted one is missing, so having a result
    // isn't enough. The checks below hold only for the wanted face.
    if (file->family != frontend::kUiFontFamily) GTEST_SKIP() << "Noto Sans CJK SC is not installed";
    if (file->path.ends_with("NotoSansCJK-Regular.ttc")) {
        // Faces count from zero, so the third is 2. Other packagings of the font may order them
        // differently, so only this file name is held to it.
        EXPECT_EQ(file->faceIndex, 2);
    }
    auto face = frontend::FontFace::Load(*file);
    ASSERT_TRUE(face);
    for (char32_t c : {U'速', U'度', U'€', U'K', U'，'}) EXPECT_TRUE(face->hasGlyph(c)) << uint32_t(c);

    TextStyle s = style();
    s.fontSize = 32;
    TextLayout t = layoutText(utf8(u8"<color=green>速度</color> 80 KM"), s, {0, 0, 400, 60}, *face);
    // 速, 度, 8, 0, K and M. Both spaces are left out, so index 2 is the first digit.
    ASSERT_EQ(t.glyphs.size(), 6u);
    EXPECT_EQ(t.glyphs[0].color, Color::FromBytes(0, 128, 0));
    EXPECT_EQ(t.glyphs[2].color, Color::white());
    // A Chinese character is a full em wide, wider than a digit.
    float hanzi = t.glyphs[1].pen.x - t.glyphs[0].pen.x;
    float digit = t.glyphs[3].pen.x - t.glyphs[2].pen.x;
    // The em equals the font size, 32.
    EXPECT_NEAR(hanzi, 32.0f, 1.0f);
    EXPECT_LT(digit, hanzi);
    auto bitmap = face->rasterize(U'速', 32);
    EXPECT_GT(bitmap.width, 20);
    EXPECT_GT(bitmap.height, 20);
}

TEST(UiFont, MissingFamilyFallsBackToAnotherFontWithAWarning) {
    engine::Debug::setPrinting(false);
    // Cleared first, so the warning found at the end can only come from this call.
    engine::Debug::clearCaptured();
    auto file = frontend::findFont("Longhaul No Such Family");
    // Restored before the first assertion, because a failed ASSERT leaves the test at once and
    // would keep printing off for the tests after it.
    engine::Debug::setPrinting(true);
    ASSERT_TRUE(file.has_value());
    EXPECT_FALSE(file->path.empty());
    EXPECT_TRUE(engine::Debug::contains("'Longhaul No Such Family' is not installed"));
}

}  // namespace
