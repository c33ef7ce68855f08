#include "game/persistence/ts_tools.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "game/persistence/custom.h"
#include "game/persistence/number_text.h"

namespace game {

std::string TsTools::MoneyStr(float val, std::optional<bool> showDecimal) {
    if (val == 0) return "€ 0,00";
    const NumberCulture& culture = NumberCulture::Current();
    return "€ " + (showDecimal.value_or(false) ? GroupedWithDecimals(val, culture) : GroupedWhole(val, culture));
}

std::string TsTools::NumberStr(float val) {
    if (val == 0) return "0,00";
    return GroupedWhole(val, NumberCulture::Current());
}

int TsTools::XpToLevelUp(int lvl) {
    // A level out of all reason (a damaged save) must not overflow.
    std::int64_t xp = 200LL * lvl + 800;
    return static_cast<int>(std::clamp<std::int64_t>(xp, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::string TsTools::ClockText(float hour) {
    if (!(hour >= 0 && hour <= 24)) hour = 0;  // NaN too
    int whole = static_cast<int>(hour);
    // Hundredths of the hour taken to minutes, as the dashboard has always shown them.
    int minutes = static_cast<int>((hour - whole) * 100) * 60 / 100;
    return std::to_string(whole) + ":" + (minutes < 10 ? "0" : "") + std::to_string(minutes);
}

std::string TsTools::EngToCn(const std::string& str) {
    for (const auto& c : Custom::AllCities)
        if (c.english == str) return std::string(c.chinese);
    return str;
}

}  // namespace game
