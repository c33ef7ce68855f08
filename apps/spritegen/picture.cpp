/*
 * Blends shapes into a grid of float pixels and turns the result into 8-bit rows or a PNG. Each
 * paint call tests every pixel against the shape's distance and lays the colour over what is
 * there. SavePng goes through rgba, which works on a copy, so a picture can be painted further
 * after saving.
 */
#include "apps/spritegen/picture.h"

#include <algorithm>
#include <cmath>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace spritegen {

Paint Grey(float level, float alpha) { return {level, level, level, alpha}; }
Paint Rgb(int r, int g, int b, float alpha) { return {r / 255.0f, g / 255.0f, b / 255.0f, alpha}; }

Picture::Picture(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, Paint{0, 0, 0, 0}) {}

// Wraps the colour in a constant fill, so both overloads share one blending loop.
void Picture::paint(const Shape& shape, Paint colour) {
    paint(shape, [colour](Point) { return colour; });
}

void Picture::paint(const Shape& shape, const Fill& fill) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            Point p{x + 0.5f, y + 0.5f};
            // Coverage falls from 1 to 0 as the distance goes from -0.5 to 0.5: a pixel centred on
            // the edge gets 0.5, one 0.2 px outside gets 0.3.
            float coverage = std::clamp(0.5f - shape(p), 0.0f, 1.0f);
            if (coverage <= 0) continue;
            Paint src = fill(p);
            float a = src.a * coverage;
            Paint& dst = pixels_[static_cast<size_t>(y) * width_ + x];
            float out = a + dst.a * (1 - a);
            // Keeps a fully clear result from dividing by zero in mix.
            if (out <= 0) continue;
            // Colours are not premultiplied, so each is weighted by its alpha and divided by the
            // total. A quarter-covering colour on an opaque pixel gives 0.25 s + 0.75 d; on a
            // clear one it stays unchanged.
            auto mix = [&](float s, float d) { return (s * a + d * dst.a * (1 - a)) / out; };
            dst = {mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), out};
        }
}

std::vector<unsigned char> Picture::rgba() const {
    std::vector<Paint> bled = pixels_;
    std::vector<bool> known(bled.size());
    for (size_t i = 0; i < bled.size(); ++i) known[i] = bled[i].a > 0;
    // A few rounds reach past every mip level the cockpit is drawn at.
    for (int round = 0; round < 8; ++round) {
        // New pixels go into a separate copy, so a round spreads by exactly one pixel instead of
        // running along the scan direction.
        std::vector<bool> next = known;
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) {
                size_t i = static_cast<size_t>(y) * width_ + x;
                if (known[i]) continue;
                float r = 0, g = 0, b = 0;
                int n = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= width_ || ny >= height_) continue;
                        size_t j = static_cast<size_t>(ny) * width_ + nx;
                        if (!known[j]) continue;
                        r += bled[j].r, g += bled[j].g, b += bled[j].b, ++n;
                    }
                if (n == 0) continue;
                // Alpha stays 0, so the borrowed colour remains invisible.
                bled[i] = {r / n, g / n, b / n, 0};
                next[i] = true;
            }
        known = std::move(next);
    }
    std::vector<unsigned char> out;
    out.reserve(bled.size() * 4);
    auto byte = [](float v) { return static_cast<unsigned char>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    for (const Paint& p : bled) out.insert(out.end(), {byte(p.r), byte(p.g), byte(p.b), byte(p.a)});
    return out;
}

bool SavePng(const Picture& picture, const std::string& file) {
    std::vector<unsigned char> data = picture.rgba();
    return stbi_write_png(file.c_str(), picture.width(), picture.height(), 4, data.data(), picture.width() * 4) != 0;
}

}  // namespace spritegen
