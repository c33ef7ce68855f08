/*
 * Picks the number format for a locale name by splitting it into language and territory and
 * searching an ordered table. The current culture is found by taking the first name set among
 * several sources and passing it to that search. The results refer to constants in this file, so
 * callers may keep the references.
 */
#include "game/persistence/number_culture.h"

#include <array>
#include <cstdlib>
#include <string>

#include "engine/core/runtime.h"
#include "engine/settings/settings.h"
#include "game/persistence/keys.h"

namespace game {

namespace {

// Two bytes in UTF-8, which is why separators are held as text and not as single characters.
constexpr std::string_view noBreakSpace = "\u00A0";

// Both names are in lower case, since they are compared with a lowered name. Rows with a territory
// must stand before the general row of their language: "en_IN" gets 3,2 grouping only because the
// "in" row comes before "en".
struct Listed {
    std::string_view language;   // empty: any language
    std::string_view territory;  // empty: any territory
    NumberCulture culture;
};

// Searched in order: the first row whose language and territory both fit wins.
constexpr std::array<Listed, 21> cultures{{
    {"de", "at", {noBreakSpace, ",", 3, 3}},
    {"de", "ch", {"\u2019", ".", 3, 3}},
    {"pt", "pt", {noBreakSpace, ",", 3, 3}},
    {"", "in", {",", ".", 3, 2}},
    {"en", "", {",", ".", 3, 3}},
    {"zh", "", {",", ".", 3, 3}},
    {"ja", "", {",", ".", 3, 3}},
    {"ko", "", {",", ".", 3, 3}},
    {"de", "", {".", ",", 3, 3}},
    {"it", "", {".", ",", 3, 3}},
    {"es", "", {".", ",", 3, 3}},
    {"nl", "", {".", ",", 3, 3}},
    {"pt", "", {".", ",", 3, 3}},
    {"tr", "", {".", ",", 3, 3}},
    {"fr", "", {noBreakSpace, ",", 3, 3}},
    {"ru", "", {noBreakSpace, ",", 3, 3}},
    {"uk", "", {noBreakSpace, ",", 3, 3}},
    {"cs", "", {noBreakSpace, ",", 3, 3}},
    {"pl", "", {noBreakSpace, ",", 3, 3}},
    {"sv", "", {noBreakSpace, ",", 3, 3}},
    {"hi", "", {",", ".", 3, 2}},
}};

constexpr NumberCulture invariant{",", ".", 3, 3};

// Lowers ASCII letters only, so the result does not depend on the C locale.
std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// A variable set to empty text counts as unset, so the search moves on to the next source.
const char* env(const char* name) {
    const char* v = std::getenv(name);
    return v && *v ? v : nullptr;
}

}  // namespace

const NumberCulture& NumberCulture::Invariant() { return invariant; }

const NumberCulture& NumberCulture::ForName(std::string_view name) {
    // language[_territory][.codeset][@modifier], with '-' as in "fr-FR" too
    std::string n = lower(name.substr(0, name.find_first_of(".@")));
    // "de_AT.UTF-8" has become "de_at" here and splits into "de" and "at", the first row. Without
    // a separator the territory stays empty, and only rows open to any territory can fit.
    auto split = n.find_first_of("_-");
    std::string language = n.substr(0, split);
    std::string territory = split == std::string::npos ? "" : n.substr(split + 1);
    for (const auto& c : cultures)
        if ((c.language.empty() || c.language == language) && (c.territory.empty() || c.territory == territory))
            return c.culture;
    return invariant;
}

const NumberCulture& NumberCulture::Current() {
    if (const char* chosen = env("LONGHAUL_CULTURE")) return ForName(chosen);
    // The settings are read only while a runtime exists; without one the environment alone
    // decides.
    if (engine::Runtime::current()) {
        std::string saved = engine::Settings::GetString(Keys::Culture);
        if (!saved.empty()) return ForName(saved);
    }
    // The first variable set decides even if its language is not listed: LC_ALL "C" gives the
    // invariant culture although LANG may name German.
    for (const char* var : {"LC_ALL", "LC_NUMERIC", "LANG"})
        if (const char* v = env(var)) return ForName(v);
    return invariant;
}

}  // namespace game
