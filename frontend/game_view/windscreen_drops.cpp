#include "frontend/game_view/windscreen_drops.h"

#include <algorithm>
#include <cmath>

#include "frontend/game_view/hash01.h"

namespace frontend {

namespace {

constexpr int kDrops = 170;

struct DropPixel {
    float alpha = 0;
    float light = 1;  // 1 in the clear middle, darker towards the rim
};

// A drop of this radius at distance d from its centre: its rim bends the light away and
// reads dark and dense, its middle lets the scene through brightened.
DropPixel dropPixel(float d, float radius) {
    if (d >= radius) return {};
    float edge = std::clamp(radius - d, 0.0f, 1.0f);  // one pixel of soft edge
    float rim = std::clamp((d / radius - 0.55f) / 0.45f, 0.0f, 1.0f);
    return {edge * (0.4f + 0.5f * rim), 1.0f - 0.7f * rim};
}

}  // namespace

std::vector<std::uint8_t> windscreenDropsPixels(int size) {
    std::vector<DropPixel> pixels(size_t(size) * size_t(size));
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
                DropPixel& p = pixels[size_t(y) * size_t(size) + size_t(x)];
                DropPixel mine = dropPixel(d, r);
                if (mine.alpha > p.alpha) p = mine;
            }
    }
    std::vector<std::uint8_t> rgba(pixels.size() * 4);
    auto byte = [](float v) { return std::uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    for (size_t i = 0; i < pixels.size(); ++i) {
        // Water on glass reads a little blue-white.
        float light = pixels[i].light;
        rgba[i * 4 + 0] = byte(0.88f * light);
        rgba[i * 4 + 1] = byte(0.92f * light);
        rgba[i * 4 + 2] = byte(0.98f * light);
        rgba[i * 4 + 3] = byte(pixels[i].alpha);
    }
    return rgba;
}

}  // namespace frontend
