/*
 * Judges whether a value is within the bounds the game works with, and words the warning for one
 * that is not. The checks change nothing: the caller acts on a false, as Init::SaveGame does by
 * keeping the last saved place. The StoredText overloads turn each type into the text such a
 * warning shows.
 */
#include "game/persistence/usable_values.h"

#include <cmath>
#include <cstdio>

#include "engine/app/debug.h"
#include "engine/time/datetime.h"
#include "game/persistence/prefs_property.h"

namespace game {

namespace usable {

bool Place(const engine::Vector3& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z) && p.y >= LowestPlace &&
           p.y <= HighestPlace && std::fabs(p.x) <= FarthestPlace && std::fabs(p.z) <= FarthestPlace;
}

bool Rotation(const engine::Quaternion& q) {
    if (!std::isfinite(q.x) || !std::isfinite(q.y) || !std::isfinite(q.z) || !std::isfinite(q.w)) return false;
    // The squares are summed in double to keep float rounding out of the length. (0, 0, 0, 1) has
    // length 1 and passes; all zeros has length 0, which is 1 away, and fails.
    const double norm = std::sqrt(static_cast<double>(q.x) * q.x + static_cast<double>(q.y) * q.y +
                                  static_cast<double>(q.z) * q.z + static_cast<double>(q.w) * q.w);
    return std::fabs(norm - 1) < 0.01;
}

bool Fraction(const float& v) { return v >= 0 && v <= 1; }  // false for NaN too

bool Finite(const float& v) { return std::isfinite(v); }

bool ResolutionDivisor(const float& v) { return v >= 1 && v <= 2; }

bool CalendarTicks(const std::int64_t& t) { return t >= 0 && t <= engine::DateTime::MaxTicks; }

}  // namespace usable

void WarnUnusable(const char* meaning, const std::string& key, const std::string& value, const char* instead) {
    engine::Debug::LogWarning("The saved {} (key '{}') holds {}, which the game cannot use; {}", meaning, key, value,
                              instead);
}

namespace {
std::string number(double v) {
    char buf[64];
    // Nine significant digits tell any two floats apart, so 0.1f shows as 0.100000001 and not as a
    // rounder number than the one held.
    std::snprintf(buf, sizeof buf, "%.9g", v);
    return buf;
}
}  // namespace

std::string StoredText(const std::string& v) { return '"' + v + '"'; }
std::string StoredText(std::int32_t v) { return std::to_string(v); }
std::string StoredText(float v) { return number(v); }
std::string StoredText(std::int64_t v) { return std::to_string(v); }
std::string StoredText(bool v) { return v ? "true" : "false"; }
std::string StoredText(engine::Vector3 v) { return "(" + number(v.x) + ", " + number(v.y) + ", " + number(v.z) + ")"; }
std::string StoredText(engine::Quaternion v) {
    return "(" + number(v.x) + ", " + number(v.y) + ", " + number(v.z) + ", " + number(v.w) + ")";
}

}  // namespace game
