#include "frontend/game_view/windscreen_drops.h"

#include <algorithm>
#include <cmath>

namespace frontend {

namespace {

constexpr int kDrops = 170;

float hash01(std::uint32_t n) {
    n = (n ^ 61u) ^ (n >> 16);
    n *= 9u;
    n ^= n >> 4;
    n *= 0x27d4eb2du;
    n ^= n >> 15;
    return float(n & 0xFFFFFFu) / float(0x1000000);
}

// How much a drop of this radius covers a pixel at distance d from its centre.
float dropAlpha(float d, float radius) {
    if (d >= radius) return 0;
    float edge = std::clamp(radius - d, 0.0f, 1.0f);  // one pixel of soft edge
    float rim = std::clamp((d / radius - 0.6f) / 0.4f, 0.0f, 1.0f);
    return edge * (0.35f + 0.6f * rim);
}

}  // namespace

std::vector<std::uint8_t> windscreenDropsPixels(int size) {
    std::vector<float> alpha(size_t(size) * size_t(size), 0.0f);
    for (int i = 0; i < kDrops; ++i) {
        auto n = std::uint32_t(i) * 3u;
        float cx = hash01(n) * float(size), cy = hash01(n + 1) * float(size);
        // Many small drops, a few big ones.
        float r = 1.2f + std::pow(hash01(n + 2), 3.0f) * float(size) * 0.035f;
        int reach = int(std::ceil(r)) + 1;
        for (int dy = -reach; dy <= reach; ++dy)
            for (int dx = -reach; dx <= reach; ++dx) {
                int x = (int(cx) + dx + size) % size, y = (int(cy) + dy + size) % size;
                float d = std::hypot(float(int(cx) + dx) + 0.5f - cx, float(int(cy) + dy) + 0.5f - cy);
                float& a = alpha[size_t(y) * size_t(size) + size_t(x)];
                a = std::max(a, dropAlpha(d, r));
            }
    }
    std::vector<std::uint8_t> rgba(alpha.size() * 4);
    for (size_t p = 0; p < alpha.size(); ++p) {
        // Water on glass reads a little blue-white.
        rgba[p * 4 + 0] = 225;
        rgba[p * 4 + 1] = 235;
        rgba[p * 4 + 2] = 250;
        rgba[p * 4 + 3] = std::uint8_t(std::lround(alpha[p] * 255.0f));
    }
    return rgba;
}

}  // namespace frontend
