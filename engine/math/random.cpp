/*
 * Draws repeatable pseudo-random numbers from one 64-bit state shared by all callers, so an extra
 * draw anywhere shifts the results that follow.
 */
#include "engine/math/random.h"

namespace engine {

namespace {
std::uint64_t state = 0x853c49e6748fea9bULL;
}

void Random::InitState(std::uint64_t seed) { state = seed * 0x9E3779B97F4A7C15ULL + 1; }

// splitmix64: small, fast and good enough for gameplay.
std::uint64_t Random::next() {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// The top 24 bits fit a float exactly; dividing by 2^24 - 1 lets the result reach 1.
float Random::value() { return static_cast<float>(next() >> 40) / static_cast<float>((1u << 24) - 1); }

float Random::Range(float min, float max) { return min + (max - min) * value(); }

int Random::Range(int min, int max) {
    // An empty range returns without drawing, so the sequence does not advance.
    if (max <= min) return min;
    // Subtracting in 64 bits keeps a span wider than int from overflowing.
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(next() % span));
}

}  // namespace engine
