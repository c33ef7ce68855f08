#pragma once
// Where the sun stands for a local clock time at a place on Earth. A textbook model
// (fractional-year series for declination and the equation of time) good to about a
// degree, which is all a sky needs.
#include "engine/math/vector.h"
#include "engine/time/datetime.h"

namespace sky {

struct SunPosition {
    float elevation = 0;  // degrees above the horizon (negative below it)
    float azimuth = 0;    // degrees clockwise from north
};

// latitude north and longitude east in degrees; utcOffset is the local clock's offset in hours.
SunPosition SolarPosition(engine::DateTime localTime, float latitude, float longitude, float utcOffset);

// Unit vector from the ground towards a body at that elevation and azimuth
// (x east, y up, z north).
engine::Vector3 DirectionInSky(float elevation, float azimuth);

}  // namespace sky
