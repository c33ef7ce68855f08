#pragma once
// Finds an installed font through fontconfig: the file and, for font collections (.ttc),
// the index of the face inside it.
#include <optional>
#include <string>
#include <string_view>

namespace frontend {

struct FontFile {
    std::string path;
    int faceIndex = 0;
    std::string family;  // the family fontconfig matched
};

// The family the UI texts are drawn with: it has every Simplified Chinese glyph.
inline constexpr std::string_view kUiFontFamily = "Noto Sans CJK SC";

// The font of that family; when it is not installed, the closest font fontconfig offers,
// with a warning naming both. Nullopt (with an error line) only when no font exists at all.
std::optional<FontFile> findFont(std::string_view family);

}  // namespace frontend
