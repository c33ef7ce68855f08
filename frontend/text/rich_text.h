#pragma once
// The UI's rich-text markup: <color=green>...</color>, <color=#RRGGBB> and
// <color=#RRGGBBAA> change the colour and nest. <b>, <i> and <size=..> are accepted and
// dropped (a label has one face and one size). Anything else that looks like a tag is
// shown as typed, so a typo in content is visible rather than silently eaten.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"

namespace frontend {

struct TextRun {
    std::u32string text;
    engine::Color color;
    bool operator==(const TextRun&) const = default;
};

// Runs of one colour each, in order; adjacent runs always differ in colour.
std::vector<TextRun> parseRichText(std::string_view utf8, engine::Color baseColor);

// A colour tag's value: a name ("green", "red"...) or #RRGGBB / #RRGGBBAA.
bool parseColorValue(std::string_view value, engine::Color& out);

}  // namespace frontend
