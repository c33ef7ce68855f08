/*
 * Splits tagged text into runs of one style each, or drops the tags and keeps the words. Both ways
 * go through walk, which passes text pieces to one callback and calls the other after each tag
 * that applyTag accepts. Open tags are kept in Style, so closing one brings back the style around
 * it. A tag that is not accepted stays in the text as written.
 */
#include "engine/ui/rich_text.h"

#include <charconv>

namespace engine {

namespace {

struct NamedColor {
    std::string_view name;
    std::uint32_t rgb;
};
constexpr NamedColor kNamedColors[] = {
    {"aqua", 0x00ffff},   {"black", 0x000000},     {"blue", 0x0000ff},  {"brown", 0xa52a2a},
    {"cyan", 0x00ffff},   {"darkblue", 0x0000a0},  {"fuchsia", 0xff00ff}, {"green", 0x008000},
    {"grey", 0x808080},   {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},  {"magenta", 0xff00ff},
    {"maroon", 0x800000}, {"navy", 0x000080},      {"olive", 0x808000}, {"orange", 0xffa500},
    {"purple", 0x800080}, {"red", 0xff0000},       {"silver", 0xc0c0c0}, {"teal", 0x008080},
    {"white", 0xffffff},  {"yellow", 0xffff00},
};

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string_view unquote(std::string_view v) {
    // The length check keeps a lone quote, which is its own first and last character, from
    // counting as a pair.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) return v.substr(1, v.size() - 2);
    return v;
}

struct Style {
    // The last entry is in force; empty means no open tag of that kind.
    std::vector<Color> colors;
    std::vector<int> sizes;
    int bold = 0, italic = 0;
};

// Applies one tag; false when it is not a tag we know (it is then plain text).
bool applyTag(std::string_view tag, Style& s) {
    if (tag == "b") return ++s.bold, true;
    if (tag == "i") return ++s.italic, true;
    // A closing tag with nothing open is refused and so shows as text. Each kind is tracked apart,
    // so bold and italic may overlap without nesting.
    if (tag == "/b") return s.bold > 0 ? (--s.bold, true) : false;
    if (tag == "/i") return s.italic > 0 ? (--s.italic, true) : false;
    if (tag == "/color") return s.colors.empty() ? false : (s.colors.pop_back(), true);
    if (tag == "/size") return s.sizes.empty() ? false : (s.sizes.pop_back(), true);
    if (tag.starts_with("color=")) {
        Color c;
        if (!ParseTagColor(unquote(tag.substr(6)), c)) return false;
        s.colors.push_back(c);
        return true;
    }
    if (tag.starts_with("size=")) {
        std::string_view v = unquote(tag.substr(5));
        int n = 0;
        auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
        // The whole value must be a positive number: "12px" stops at the p and is refused. Zero is
        // kept out because a run's size 0 means no size tag.
        if (ec != std::errc() || end != v.data() + v.size() || n <= 0) return false;
        s.sizes.push_back(n);
        return true;
    }
    return false;
}

// Walks the text, calling plain(text piece) and styled(style) as it goes.
template <class Plain, class Changed>
void walk(std::string_view text, Style& style, Plain plain, Changed changed) {
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            std::size_t close = text.find('>', i + 1);
            if (close != std::string_view::npos && applyTag(text.substr(i + 1, close - i - 1), style)) {
                changed();
                i = close + 1;
                continue;
            }
        }
        // Searching from i + 1 steps past a bracket that opened no tag, so every pass moves
        // forward and that bracket goes out as plain text.
        std::size_t next = text.find('<', i + 1);
        if (next == std::string_view::npos) next = text.size();
        plain(text.substr(i, next - i));
        i = next;
    }
}

}  // namespace

bool ParseTagColor(std::string_view text, Color& out) {
    if (text.empty()) return false;
    if (text[0] != '#') {
        for (const NamedColor& n : kNamedColors)
            if (n.name == text) {
                // Takes the bytes from the top down: orange, 0xffa500, gives 255, 165, 0.
                out = Color::FromBytes((n.rgb >> 16) & 0xff, (n.rgb >> 8) & 0xff, n.rgb & 0xff);
                return true;
            }
        return false;
    }
    std::string_view hex = text.substr(1);
    // Bad digits are refused up front, so the -1 of hexDigit never enters the sums below.
    for (char c : hex)
        if (hexDigit(c) < 0) return false;
    // A short digit stands for itself twice, which is times 17: 8 gives 0x88, or 136. In the long
    // form "8A" gives 8 * 16 + 10 = 138.
    auto byteAt = [&](std::size_t i, bool shortForm) {
        return shortForm ? hexDigit(hex[i]) * 17 : hexDigit(hex[2 * i]) * 16 + hexDigit(hex[2 * i + 1]);
    };
    bool shortForm = hex.size() == 3 || hex.size() == 4;
    if (!shortForm && hex.size() != 6 && hex.size() != 8) return false;
    bool alpha = hex.size() == 4 || hex.size() == 8;
    out = Color::FromBytes(byteAt(0, shortForm), byteAt(1, shortForm), byteAt(2, shortForm),
                           alpha ? byteAt(3, shortForm) : 255);
    return true;
}

std::vector<TextRun> ParseRichText(std::string_view text, Color baseColor) {
    std::vector<TextRun> runs;
    Style style;
    auto current = [&] {
        TextRun r;
        r.color = baseColor;
        if (!style.colors.empty()) {
            r.color = style.colors.back();
            // Scaled by the base alpha, so coloured pieces fade with the rest: 0.5 on a base of
            // 0.5 gives 0.25.
            r.color.a *= baseColor.a;
        }
        r.bold = style.bold > 0;
        r.italic = style.italic > 0;
        r.size = style.sizes.empty() ? 0 : style.sizes.back();
        return r;
    };
    TextRun run = current();
    walk(
        text, style, [&](std::string_view piece) { run.text += piece; },
        [&] {
            // The text gathered so far belongs to the style before the tag, so it is closed off
            // before the new style is read. Tags side by side leave no empty runs.
            if (!run.text.empty()) runs.push_back(std::move(run));
            run = current();
        });
    // No tag follows the last piece to close it off.
    if (!run.text.empty()) runs.push_back(std::move(run));
    return runs;
}

std::string StripRichText(std::string_view text) {
    std::string out;
    Style style;
    walk(text, style, [&](std::string_view piece) { out += piece; }, [] {});
    return out;
}

}  // namespace engine
