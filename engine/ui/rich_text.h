#pragma once
// The UI's rich-text tags, for drawing and for reading a label as the player sees it:
// <b>, <i>, <color=NAME|#RGB|#RGBA|#RRGGBB|#RRGGBBAA>, <size=N> and their closing tags.
// Anything else that looks like a tag, and a closing tag with nothing open, is plain text.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"

namespace engine {

struct TextRun {
    std::string text;
    Color color;
    bool bold = false;
    bool italic = false;
    int size = 0;  // 0: the label's own font size
};

// Runs of one style each, in order. A colour tag sets the colour; the base alpha still
// fades it.
std::vector<TextRun> ParseRichText(std::string_view text, Color baseColor);
// The text without its tags.
std::string StripRichText(std::string_view text);
// A colour as the tags write it; false when the text is not one.
bool ParseTagColor(std::string_view text, Color& out);

}  // namespace engine
