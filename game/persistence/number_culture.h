#pragma once
// How the player's culture writes numbers: the group and decimal separators and the sizes
// of the digit groups. The system has no locales to ask, so the cultures are listed here.
#include <string_view>

namespace game {

struct NumberCulture {
    std::string_view groupSeparator;
    std::string_view decimalSeparator;
    int firstGroup;   // digits in the group before the decimal separator
    int laterGroups;  // digits in each group further left (2 in India: 12,34,567)

    static const NumberCulture& Invariant();
    // From a locale or culture name: "de_DE.UTF-8", "fr-FR", "hi_IN", "C". A language not
    // listed reads as the invariant culture.
    static const NumberCulture& ForName(std::string_view name);
    // The first name given of: env LONGHAUL_CULTURE, the saved choice (Keys::Culture), env
    // LC_ALL, LC_NUMERIC, LANG.
    static const NumberCulture& Current();
};

}  // namespace game
