#pragma once

#include <cmath>

namespace game {

// A price in whole euros, cut toward zero as the game's prices are. Stored levels carry float
// noise (a condition of 0.6 reads 0.5999999...): it is taken out before the cents are cut off,
// or a repair at 0.6 would cost one euro less than the player reckons from the gauge.
inline int WholeEuros(double euros) { return static_cast<int>(std::trunc(std::round(euros * 1000.0) / 1000.0)); }

}  // namespace game
