/*
 * Finds the sun's elevation and azimuth for a local time and place, working in radians and
 * returning degrees. The date gives the declination and the equation of time; the latter, with
 * longitude and clock offset, turns local time into an hour angle. Spherical trigonometry then
 * yields the position, which DirectionInSky can turn into a vector.
 */
#include "packages/sky/solar_position.h"

#include <cmath>
#include <numbers>

namespace sky {

constexpr double Pi = std::numbers::pi;

SunPosition SolarPosition(engine::DateTime localTime, float latitude, float longitude, float utcOffset) {
    using engine::DateTime;
    const double dayStart = static_cast<double>(DateTime::Make(localTime.year(), 1, 1).ticks);
    const double dayOfYear = (static_cast<double>(localTime.ticks) - dayStart) / DateTime::TicksPerDay;
    const double localHours = localTime.timeOfDayHours();
    const double utcHours = localHours - utcOffset;

    const double gamma = 2.0 * Pi / 365.0 * (dayOfYear + (utcHours - 12.0) / 24.0);
    // In minutes, while the declination below is in radians.
    const double equationOfTime =
        229.18 * (0.000075 + 0.001868 * std::cos(gamma) - 0.032077 * std::sin(gamma) -
                  0.014615 * std::cos(2 * gamma) - 0.040849 * std::sin(2 * gamma));
    const double declination = 0.006918 - 0.399912 * std::cos(gamma) + 0.070257 * std::sin(gamma) -
                               0.006758 * std::cos(2 * gamma) + 0.000907 * std::sin(2 * gamma) -
                               0.002697 * std::cos(3 * gamma) + 0.00148 * std::sin(3 * gamma);

    // Longitude 10 with offset 1 adds 40 - 60 = -20 minutes.
    const double solarMinutes = localHours * 60.0 + equationOfTime + 4.0 * longitude - 60.0 * utcOffset;
    // Four minutes make a degree, and solar noon gives 720 / 4 - 180 = 0; mornings are negative.
    const double hourAngle = (solarMinutes / 4.0 - 180.0) * Pi / 180.0;
    const double phi = latitude * Pi / 180.0;

    double sinElevation = std::sin(phi) * std::sin(declination) +
                          std::cos(phi) * std::cos(declination) * std::cos(hourAngle);
    // Rounding can carry the sum just past 1, where asin returns NaN.
    sinElevation = std::fmax(-1.0, std::fmin(1.0, sinElevation));
    const double azimuthFromSouth = std::atan2(
        std::sin(hourAngle), std::cos(hourAngle) * std::sin(phi) - std::tan(declination) * std::cos(phi));

    SunPosition p;
    p.elevation = static_cast<float>(std::asin(sinElevation) * 180.0 / Pi);
    // Turns the angle from south into one from north: -90, due east, becomes 450 and then 90.
    p.azimuth = static_cast<float>(std::fmod(azimuthFromSouth * 180.0 / Pi + 180.0 + 360.0, 360.0));
    return p;
}

engine::Vector3 DirectionInSky(float elevation, float azimuth) {
    const float e = elevation * engine::Mathf::Deg2Rad;
    const float a = azimuth * engine::Mathf::Deg2Rad;
    return {std::cos(e) * std::sin(a), std::sin(e), std::cos(e) * std::cos(a)};
}

}  // namespace sky
