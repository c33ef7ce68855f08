/*
 * Splits marked-up text into runs of one colour. parseRichText() decodes the text, scans for
 * opening brackets and keeps a stack of colours whose top paints the text not yet flushed. A
 * recognised tag first flushes the plain text before it, then changes the stack if it is a colour
 * tag. An unrecognised tag is not cut out, so it reaches the next flush as ordinary text.
 */
#include "frontend/text/rich_text.h"

#include <array>
#include <cctype>
#include <utility>

#include "frontend/text/utf8.h"

namespace frontend {

using engine::Color;

namespace {

struct NamedColor {
    std::string_view name;
    std::uint32_t rgba;
};

// Packed as 0xRRGGBBAA, so aqua is red 0, green 255, blue 255, alpha 255. Names must be lower case
// here, because the lookup folds the asked name before comparing.
constexpr std::array<NamedColor, 22> kNamedColors{{
    {"aqua", 0x00ffffff},      {"black", 0x000000ff},   {"blue", 0x0000ffff},   {"brown", 0xa52a2aff},
    {"cyan", 0x00ffffff},      {"darkblue", 0x0000a0ff}, {"fuchsia", 0xff00ffff}, {"green", 0x008000ff},
    {"grey", 0x808080ff},      {"lightblue", 0xadd8e6ff}, {"lime", 0x00ff00ff},   {"magenta", 0xff00ffff},
    {"maroon", 0x800000ff},    {"navy", 0x000080ff},    {"olive", 0x808000ff},  {"orange", 0xffa500ff},
    {"purple", 0x800080ff},    {"red", 0xff0000ff},     {"silver", 0xc0c0c0ff}, {"teal", 0x008080ff},
    {"white", 0xffffffff},     {"yellow", 0xffff00ff},
}};

Color fromRgba(std::uint32_t v) {
    return Color::FromBytes(std::uint8_t(v >> 24), std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v));
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = char(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::string lowerAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Tag text is ASCII; anything else in it means it is not one of ours.
bool toAscii(std::u32string_view s, std::string& out) {
    out.clear();
    for (char32_t c : s) {
        if (c >= 0x80) return false;
        out.push_back(char(c));
    }
    return true;
}

std::string_view unquote(std::string_view v) {
    // The size test keeps a lone quote from counting as both ends. A value in matching quotes
    // loses them; a mismatched pair stays as it is.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

class RunBuilder {
public:
    explicit RunBuilder(std::vector<TextRun>& runs) : runs_(runs) {}
    void append(std::u32string_view text, Color color) {
        if (text.empty()) return;
        // Extends the last run while the colour is unchanged, so a dropped bold or size tag does
        // not split a run.
        if (runs_.empty() || !(runs_.back().color == color)) runs_.push_back({{}, color});
        runs_.back().text.append(text);
    }

private:
    std::vector<TextRun>& runs_;
};

}  // namespace

// Writes out only on success, so a failed parse leaves the caller's colour alone.
bool parseColorValue(std::string_view value, Color& out) {
    value = unquote(value);
    if (!value.empty() && value.front() == '#') {
        std::string_view hex = value.substr(1);
        if (hex.size() != 6 && hex.size() != 8) return false;
        std::uint32_t v = 0;
        for (char c : hex) {
            int d = hexDigit(c);
            if (d < 0) return false;
            v = (v << 4) | std::uint32_t(d);
        }
        // Six digits get full alpha: ff8000 is read as 0x00ff8000 and becomes 0xff8000ff.
        if (hex.size() == 6) v = (v << 8) | 0xff;
        out = fromRgba(v);
        return true;
    }
    std::string name = lowerAscii(value);
    for (const NamedColor& c : kNamedColors)
        if (c.name == name) {
            out = fromRgba(c.rgba);
            return true;
        }
    return false;
}

std::vector<TextRun> parseRichText(std::string_view utf8, Color baseColor) {
    std::u32string text = decodeUtf8(utf8);
    std::vector<TextRun> runs;
    RunBuilder builder(runs);
    // The base colour stays at the bottom: a closing tag pops only what lies above it, so back()
    // is always valid, and a surplus closing tag is shown as typed.
    std::vector<Color> colors{baseColor};
    std::string tag;
    // Start of the text not yet handed to the builder.
    size_t plainStart = 0;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] != U'<') {
            ++i;
            continue;
        }
        size_t close = text.find(U'>', i + 1);
        // With no closing bracket left, no later tag can be complete either, so the rest is plain
        // text.
        if (close == std::u32string::npos) break;
        if (!toAscii(std::u32string_view(text).substr(i + 1, close - i - 1), tag)) {
            ++i;
            continue;
        }
        std::string lower = lowerAscii(tag);
        bool consumed = true;
        Color c;
        if (lower.rfind("color=", 0) == 0 && parseColorValue(std::string_view(tag).substr(6), c)) {
            builder.append(std::u32string_view(text).substr(plainStart, i - plainStart), colors.back());
            colors.push_back(c);
        } else if (lower == "/color" && colors.size() > 1) {
            builder.append(std::u32string_view(text).substr(plainStart, i - plainStart), colors.back());
            colors.pop_back();
        } else if (lower == "b" || lower == "/b" || lower == "i" || lower == "/i" || lower == "/size" ||
                   lower.rfind("size=", 0) == 0) {
            builder.append(std::u32string_view(text).substr(plainStart, i - plainStart), colors.back());
        } else {
            consumed = false;
        }
        if (consumed) {
            i = close + 1;
            plainStart = i;
        } else {
            // Steps past the opening bracket only, not to close, as a real tag may begin in
            // between. A stray bracket before a colour tag pairs with that tag's end and fails;
            // the scan then reaches the colour tag itself.
            ++i;
        }
    }
    // Flushes what follows the last tag; an unclosed colour runs to the end of the text.
    builder.append(std::u32string_view(text).substr(plainStart), colors.back());
    return runs;
}

}  // namespace frontend
