#pragma once
// A label. The string is kept exactly as given, rich-text tags and line breaks included;
// the drawing side reads the styled runs through ParseRichText.
#include <string>

#include "engine/ui/graphic.h"

namespace engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

class Text : public Graphic {
public:
    Text() { color = Color(0.196f, 0.196f, 0.196f); }

    std::string text;
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool supportRichText = true;
    float lineSpacing = 1;

    void SetText(const std::string& value) { text = value; }

    void Fields(FieldVisitor& v) override;
};

}  // namespace engine
