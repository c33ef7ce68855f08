#pragma once
// Calendar date-times as ticks: 100 ns units since 0001-01-01 00:00, as the save stores them.
#include <cstdint>
#include <functional>

namespace engine {

struct DateTime {
    std::int64_t ticks = 0;

    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerDay = 86400LL * TicksPerSecond;
    // The calendar ends at 9999-12-31 23:59:59.9999999; no tick before 0001-01-01 exists.
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999LL;

    static DateTime FromTicks(std::int64_t t) { return {t}; }
    static DateTime Make(int year, int month, int day, int hour = 0, int minute = 0, double second = 0);
    // Local date-time now; tests and headless runs may fix it.
    static DateTime Now();
    static DateTime Today() { return {Now().ticks - Now().ticks % TicksPerDay}; }
    static void setNowProvider(std::function<DateTime()> provider);

    int year() const;
    int month() const;
    int day() const;
    int hour() const { return static_cast<int>(ticks % TicksPerDay / (3600 * TicksPerSecond)); }
    int minute() const { return static_cast<int>(ticks % (3600 * TicksPerSecond) / (60 * TicksPerSecond)); }
    int second() const { return static_cast<int>(ticks % (60 * TicksPerSecond) / TicksPerSecond); }
    // Hours since midnight with the fraction, 0..24.
    double timeOfDayHours() const { return static_cast<double>(ticks % TicksPerDay) / (3600.0 * TicksPerSecond); }
    DateTime date() const { return {ticks - ticks % TicksPerDay}; }
    // Stays within the calendar: a step past either end stops at that end.
    DateTime AddSeconds(double s) const;
    DateTime AddHours(double h) const { return AddSeconds(h * 3600.0); }
    bool operator==(const DateTime&) const = default;
};

}  // namespace engine
