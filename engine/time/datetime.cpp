/*
 * Converts between calendar dates and a single tick count, which is the only state a DateTime
 * holds. Make turns a date into whole days and adds the time of day as ticks; year, month and day
 * divide the ticks back into days and reverse the calendar step. Now goes through Make as well,
 * unless a provider is set, in which case its result is returned unchanged.
 */
#include "engine/time/datetime.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace engine {

namespace {
std::function<DateTime()> nowProvider;

// Days from 0001-01-01 to the given civil date (proleptic Gregorian).
std::int64_t daysFromCivil(int y, int m, int d) {
    // Counting years from March puts the leap day last, so month lengths need no leap test. For
    // 1970-01-01 the year becomes 1969, doy 306 and doe 135080; with era 4 that gives 719468 -
    // 719468 = 0 days since 1970.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const std::int64_t daysSince1970 = era * 146097 + static_cast<std::int64_t>(doe) - 719468;
    return daysSince1970 + 719162;  // 0001-01-01 is 719162 days before 1970-01-01
}

void civilFromDays(std::int64_t days, int& y, int& m, int& d) {
    std::int64_t z = days - 719162 + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months count from March here: mp 0 is March, and mp 10 and 11 are January and February,
    // which belong to the next calendar year.
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2));
}
}  // namespace

DateTime DateTime::Make(int year, int month, int day, int hour, int minute, double second) {
    std::int64_t t = daysFromCivil(year, month, day) * TicksPerDay;
    t += (static_cast<std::int64_t>(hour) * 3600 + minute * 60) * TicksPerSecond;
    t += static_cast<std::int64_t>(second * TicksPerSecond);
    return {t};
}

DateTime DateTime::Now() {
    if (nowProvider) return nowProvider();
    auto now = std::chrono::system_clock::now();
    std::time_t tt = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&tt, &local);
    auto sub = std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count() % 1000000;
    return Make(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                local.tm_sec + sub / 1e6);
}

DateTime DateTime::AddSeconds(double s) const {
    const double t = static_cast<double>(ticks) + s * TicksPerSecond;
    if (!(t > 0)) return {0};  // NaN too
    if (t >= static_cast<double>(MaxTicks)) return {MaxTicks};
    // From a time within the calendar the step is below 2 * MaxTicks and adds exactly.
    if (ticks < 0 || ticks > MaxTicks) return {static_cast<std::int64_t>(t)};
    // Adding in integers keeps single ticks: near 6.4e17 ticks, a date in the 2020s, neighbouring
    // doubles lie 128 ticks apart.
    return {ticks + std::llround(s * TicksPerSecond)};
}

// An empty function brings back the system clock.
void DateTime::setNowProvider(std::function<DateTime()> provider) { nowProvider = std::move(provider); }

int DateTime::year() const {
    int y, m, d;
    civilFromDays(ticks / TicksPerDay, y, m, d);
    return y;
}
int DateTime::month() const {
    int y, m, d;
    civilFromDays(ticks / TicksPerDay, y, m, d);
    return m;
}
int DateTime::day() const {
    int y, m, d;
    civilFromDays(ticks / TicksPerDay, y, m, d);
    return d;
}

}  // namespace engine
