#pragma once
// Seedable random numbers so tests and headless runs repeat exactly.
#include <cstdint>

namespace engine {

class Random {
public:
    static void InitState(std::uint64_t seed);
    // 0..1, both ends included.
    static float value();
    // Floats: min..max inclusive. Integers: min included, max excluded (min when max <= min).
    static float Range(float min, float max);
    static int Range(int min, int max);

private:
    static std::uint64_t next();
};

}  // namespace engine
