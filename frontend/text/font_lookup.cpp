/*
 * Asks fontconfig for the font closest to a family name and copies the answer into a FontFile. The
 * pattern is built, completed by two substitution calls, matched and released. Strings in the
 * match belong to fontconfig, so they are copied before the match is destroyed and the library is
 * shut down.
 */
#include "frontend/text/font_lookup.h"

#include <fontconfig/fontconfig.h>

#include <string>

#include "engine/app/debug.h"

namespace frontend {

namespace {

std::string patternString(FcPattern* p, const char* object) {
    FcChar8* value = nullptr;
    return FcPatternGetString(p, object, 0, &value) == FcResultMatch && value ? reinterpret_cast<char*>(value) : "";
}

// Whether the matched font lists the asked family among its names (a font has several,
// one per language).
bool hasFamily(FcPattern* p, std::string_view family) {
    FcChar8* value = nullptr;
    for (int i = 0; FcPatternGetString(p, FC_FAMILY, i, &value) == FcResultMatch; ++i)
        if (value && family == reinterpret_cast<char*>(value)) return true;
    return false;
}

}  // namespace

std::optional<FontFile> findFont(std::string_view family) {
    if (!FcInit()) {
        engine::Debug::LogError("font: fontconfig does not start; texts cannot be drawn");
        return std::nullopt;
    }
    // Fontconfig needs a terminated string, which a string_view does not promise.
    std::string name(family);
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_REGULAR);
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("zh-cn"));
    // FcFontMatch expects both substitutions to have run: the first applies the configured rules,
    // the second fills in what is still unset.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);

    std::optional<FontFile> found;
    if (match) {
        FontFile f;
        f.path = patternString(match, FC_FILE);
        // A match without an index leaves faceIndex at 0, the first face.
        FcPatternGetInteger(match, FC_INDEX, 0, &f.faceIndex);
        // Fontconfig offers a nearest font even when the family is absent, so a match alone proves
        // nothing. The names are compared byte for byte; on a hit the asked name is kept, even if
        // the font lists another one first.
        bool exact = hasFamily(match, family);
        f.family = exact ? name : patternString(match, FC_FAMILY);
        if (!f.path.empty()) {
            if (!exact)
                engine::Debug::LogWarning(
                    "font: '{}' is not installed (Debian package fonts-noto-cjk); using '{}' from {}, "
                    "Chinese texts may show empty boxes",
                    family, f.family, f.path);
            found = f;
        }
        FcPatternDestroy(match);
    }
    // The answer is copied out; fontconfig's caches are not needed again.
    FcFini();
    if (!found) engine::Debug::LogError("font: no font is installed at all; texts cannot be drawn");
    return found;
}

}  // namespace frontend
