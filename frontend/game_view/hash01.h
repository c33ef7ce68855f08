#pragma once
// A repeatable 0..1 value for a whole number: scatters rain streaks and windscreen drops the
// same way every frame and every run.
#include <cstdint>

namespace frontend {

inline float hash01(std::uint32_t n) {
    n = (n ^ 61u) ^ (n >> 16);
    n *= 9u;
    n ^= n >> 4;
    n *= 0x27d4eb2du;
    n ^= n >> 15;
    return float(n & 0xFFFFFFu) / float(0x1000000);
}

}  // namespace frontend
