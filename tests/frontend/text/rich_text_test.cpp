/*
 * Checks how label markup is split into runs of text that each have one colour. A table of cases
 * goes through parseRichText with white as the base colour, and each result is compared run by run
 * with the expected text and colour. Markup that can't be understood is expected to stay in the
 * text as typed. Two further tests cover the colour values on their own and text that is not valid
 * UTF-8.
 */
#include "frontend/text/rich_text.h"
#include "frontend/text/utf8.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

namespace {

using engine::Color;
using frontend::parseColorValue;
using frontend::parseRichText;
using frontend::TextRun;

const Color kBase = Color::white();
// The name green means 128 and not full green, as in HTML, so it equals the hex form #008000.
const Color kGreen = Color::FromBytes(0, 128, 0);
const Color kRed = Color::FromBytes(255, 0, 0);
const Color kBlue = Color::FromBytes(0, 0, 255);

// A char8_t literal doesn't convert to std::string, so its bytes are copied over unchanged.
std::string bytes(const char8_t* s) {
    std::u8string_view v(s);
    return std::string(v.begin(), v.end());
}

std::u32string u32(const char8_t* s) { return frontend::decodeUtf8(bytes(s)); }

// The expected runs are listed in reading order. An empty list means the markup shows nothing.
struct Case {
    const char* name;
    const char8_t* markup;
    std::vector<std::pair<const char8_t*, Color>> runs;
};
// Test names and failure messages show the case's name.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class RichText : public ::testing::TestWithParam<Case> {};

TEST_P(RichText, SplitsIntoColourRuns) {
    const Case& c = GetParam();
    std::vector<TextRun> got = parseRichText(bytes(c.markup), kBase);
    std::vector<TextRun> want;
    for (auto& [text, color] : c.runs) want.push_back({u32(text), color});
    // Stops here on a mismatch, because the loop indexes got by the size of want.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_TRUE(got[i].text == want[i].text) << "run " << i;
        EXPECT_EQ(got[i].color, want[i].color) << "run " << i;
    }
}

// Colours nest, so a closing tag returns to the colour around it, and one left open lasts to the
// end. Dropped tags don't split a run: 粗, 大 and 斜 arrive as one. A refused opening tag leaves its
// closing tag without a partner, so both are shown.
INSTANTIATE_TEST_SUITE_P(
    Markup, RichText,
    ::testing::Values(
        Case{"SpeedCaption", u8"<color=green>速度</color> 80 KM", {{u8"速度", kGreen}, {u8" 80 KM", kBase}}},
        Case{"HexWithAlpha", u8"<color=#008000ff>A</color>B", {{u8"A", kGreen}, {u8"B", kBase}}},
        Case{"HexWithoutAlpha", u8"x<color=#FF0000>y", {{u8"x", kBase}, {u8"y", kRed}}},
        Case{"Nested", u8"a<color=red>b<color=blue>c</color>d</color>e",
             {{u8"a", kBase}, {u8"b", kRed}, {u8"c", kBlue}, {u8"d", kRed}, {u8"e", kBase}}},
        Case{"NameInAnyCase", u8"<COLOR=Green>绿</COLOR>", {{u8"绿", kGreen}}},
        Case{"QuotedValue", u8"<color=\"red\">r</color>", {{u8"r", kRed}}},
        Case{"BoldAndSizeDropOut", u8"<b>粗</b><size=40>大</size><i>斜</i>", {{u8"粗大斜", kBase}}},
        Case{"LineBreaksKept", u8"<color=red>一\r\n二</color>", {{u8"一\r\n二", kRed}}},
        Case{"UnknownTagShownAsTyped", u8"<colour=red>x", {{u8"<colour=red>x", kBase}}},
        Case{"BadColourShownAsTyped", u8"<color=nonsense>x</color>", {{u8"<color=nonsense>x</color>", kBase}}},
        Case{"StrayCloseShownAsTyped", u8"a</color>b", {{u8"a</color>b", kBase}}},
        Case{"LessThanSign", u8"1 < 2 > 0", {{u8"1 < 2 > 0", kBase}}},
        Case{"UnclosedAngle", u8"<color=red>x <b", {{u8"x <b", kRed}}},
        Case{"TagOnlyGivesNothing", u8"<color=red></color>", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RichTextColour, AcceptsNamesAndHexForms) {
    Color c;
    ASSERT_TRUE(parseColorValue("green", c));
    EXPECT_EQ(c, kGreen);
    ASSERT_TRUE(parseColorValue("#80402010", c));
    // The alpha comes last, here 0x10.
    EXPECT_EQ(c, Color::FromBytes(0x80, 0x40, 0x20, 0x10));
    ASSERT_TRUE(parseColorValue("#ffffff", c));
    EXPECT_EQ(c, Color::white());
    // Only six or eight hex digits pass, so 5, 7 and 10 are refused, and a name must match as a
    // whole.
    for (const char* bad : {"", "#", "#12345", "#1234567", "#GG0000", "greenish", "#ff0000ff00"})
        EXPECT_FALSE(parseColorValue(bad, c)) << bad;
}

TEST(RichTextColour, BrokenUtf8ShowsReplacementCharacter) {
    // The literal is split because \xffb would be read as a single escape. The broken byte must
    // not start a new run either.
    auto runs = parseRichText("a\xff" "b", kBase);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_TRUE(runs[0].text == U"a\uFFFDb");
}

}  // namespace
