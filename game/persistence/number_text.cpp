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

// The digits of a decimal number, intLength of them before the point.
struct Digits {
    std::string all;
    std::size_t intLength = 0;

    // Keeps the first n digits, rounding half away from zero on the next one; missing
    // digits count as zeros.
    void roundTo(std::size_t n) {
        if (n >= all.size()) {
            all.resize(n, '0');
            return;
        }
        const bool up = all[n] >= '5';
        all.resize(n);
        if (!up) return;
        std::size_t i = n;
        while (i > 0 && all[i - 1] == '9') all[--i] = '0';
        if (i == 0) {
            all.insert(all.begin(), '1');
            ++intLength;
        } else {
            ++all[i - 1];
        }
    }
};

// A float shows as its 7 significant digits, as the platform writes single-precision
// numbers, and only those are rounded to the decimals asked for: 2.675f (2.67499995...)
// shows 2.68, 123456789f (123456792) 123,456,800. Every float has a finite decimal
// expansion of at most 39 whole and 149 fraction digits, and printf writes it exactly.
Rounded round(float value, int decimals) {
    char buf[256];
    std::snprintf(buf, sizeof buf, "%.160f", std::fabs(static_cast<double>(value)));
    std::string text(buf);
    const auto point = text.find('.');
    Digits d{text.substr(0, point) + text.substr(point + 1), point};
    if (auto first = d.all.find_first_not_of('0'); first != std::string::npos) d.roundTo(first + 7);
    d.roundTo(d.intLength + static_cast<std::size_t>(decimals));

    Rounded r;
    r.whole = d.all.substr(0, d.intLength);
    r.fraction = d.all.substr(d.intLength);
    r.whole.erase(0, r.whole.find_first_not_of('0'));
    // A value that rounds to zero shows no sign.
    r.negative = std::signbit(value) && d.all.find_first_not_of('0') != std::string::npos;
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
