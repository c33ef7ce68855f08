#pragma once
// The small text and number helpers of the UI: money and counts in the player's culture,
// the clock, the experience curve and the Chinese city names.
#include <optional>
#include <string>

namespace game {

struct TsTools {
    // "€ " and the amount as a grouped whole number, or with two decimals when showDecimal
    // holds true. Exactly 0 is "€ 0,00" in every culture.
    static std::string MoneyStr(float val, std::optional<bool> showDecimal = std::nullopt);
    // A grouped whole number (km, XP); exactly 0 is "0,00", and a value that rounds to 0
    // is empty.
    static std::string NumberStr(float val);
    // The experience that completes level lvl.
    static int XpToLevelUp(int lvl);
    // The dashboard clock for an hour of the day (0..24): "13:30", "7:05".
    static std::string ClockText(float hour);
    // The Chinese name of an English city name; any other text comes back unchanged.
    static std::string EngToCn(const std::string& str);
};

}  // namespace game
