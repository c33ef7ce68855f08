#pragma once
// The pattern of raindrops on the windscreen, painted in code: round drops of many sizes,
// dark and dense at the rim, light and clearer inside, on clear glass. The
// material's colour alpha then says how much of it shows (none in dry weather).
#include <cstdint>
#include <vector>

namespace frontend {

// size x size RGBA8 pixels, rows from the top; the pattern repeats seamlessly.
std::vector<std::uint8_t> windscreenDropsPixels(int size);

}  // namespace frontend
