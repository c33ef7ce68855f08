#include "game/persistence/number_text.h"

#include <cmath>
#include <cstdio>

namespace game {

namespace {

struct Rounded {
    bool negative = false;
    std::string whole;     // without leading zeros: empty for 0
    std::string fraction;  // exactly the digits asked for
};

// Every float has a finite decimal expansion of at most 39 whole and 149 fraction digits,
// and printf writes it exactly, so rounding the digit string is exact too.
Rounded round(float value, int decimals) {
    char buf[256];
    std::snprintf(buf, sizeof buf, "%.160f", std::fabs(static_cast<double>(value)));
    std::string digits(buf);
    auto point = digits.find('.');
    std::string kept = digits.substr(0, point) + digits.substr(point + 1, static_cast<std::size_t>(decimals));
    if (digits[point + 1 + static_cast<std::size_t>(decimals)] >= '5') {
        int i = static_cast<int>(kept.size()) - 1;
        for (; i >= 0 && kept[static_cast<std::size_t>(i)] == '9'; --i) kept[static_cast<std::size_t>(i)] = '0';
        if (i < 0) kept.insert(kept.begin(), '1');
        else ++kept[static_cast<std::size_t>(i)];
    }
    Rounded r;
    r.fraction = kept.substr(kept.size() - static_cast<std::size_t>(decimals));
    r.whole = kept.substr(0, kept.size() - static_cast<std::size_t>(decimals));
    r.whole.erase(0, r.whole.find_first_not_of('0'));
    // A value that rounds to zero shows no sign.
    r.negative = std::signbit(value) && kept.find_first_not_of('0') != std::string::npos;
    return r;
}

std::string grouped(const std::string& whole, const NumberCulture& c) {
    std::string out;
    std::size_t end = whole.size();
    int size = c.firstGroup;
    while (end > static_cast<std::size_t>(size)) {
        std::size_t start = end - static_cast<std::size_t>(size);
        out.insert(0, whole.substr(start, end - start));
        out.insert(0, c.groupSeparator);
        end = start;
        size = c.laterGroups;
    }
    return whole.substr(0, end) + out;
}

// Not a number or endless: no digits to group.
bool special(float value, std::string& text) {
    if (std::isnan(value)) text = "NaN";
    else if (std::isinf(value)) text = value > 0 ? "∞" : "-∞";
    else return false;
    return true;
}

}  // namespace

std::string GroupedWithDecimals(float value, const NumberCulture& culture) {
    std::string text;
    if (special(value, text)) return text;
    Rounded r = round(value, 2);
    return (r.negative ? "-" : "") + grouped(r.whole.empty() ? "0" : r.whole, culture) +
           std::string(culture.decimalSeparator) + r.fraction;
}

std::string GroupedWhole(float value, const NumberCulture& culture) {
    std::string text;
    if (special(value, text)) return text;
    Rounded r = round(value, 0);
    return r.whole.empty() ? "" : (r.negative ? "-" : "") + grouped(r.whole, culture);
}

}  // namespace game
