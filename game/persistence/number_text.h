#pragma once
// Numbers as the UI writes them: the float taken to its 7 significant digits, as the
// platform writes single-precision numbers, then rounded to the digits shown with halves
// away from zero (2.5 → 3, 2.675 → 2.68, 123456789 → 123,456,800), never to even.
#include <string>

#include "game/persistence/number_culture.h"

namespace game {

// Grouped with two decimals, "-1,234.50" (the "{0:n}" format).
std::string GroupedWithDecimals(float value, const NumberCulture& culture);
// Grouped whole number, "-1,235"; nothing at all when the value rounds to 0 (the "{0:#,#}"
// format).
std::string GroupedWhole(float value, const NumberCulture& culture);

}  // namespace game
