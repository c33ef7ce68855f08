#pragma once
// Numbers as the UI writes them, from the exact value of the float: halves round away
// from zero (2.5 → 3, 0.125 → 0.13), never to even.
#include <string>

#include "game/persistence/number_culture.h"

namespace game {

// Grouped with two decimals, "-1,234.50" (the "{0:n}" format).
std::string GroupedWithDecimals(float value, const NumberCulture& culture);
// Grouped whole number, "-1,235"; nothing at all when the value rounds to 0 (the "{0:#,#}"
// format).
std::string GroupedWhole(float value, const NumberCulture& culture);

}  // namespace game
