/*
 * Provides a float colour with per-channel arithmetic, and a rectangle kept as a corner plus a
 * size. Colour channels are stored as given: the constructor, products and sums do not clamp, so
 * results can leave 0..1, while Lerp limits its factor but not its inputs.
 */
#pragma once
// RGBA colours in 0..1 floats, with an 8-bit constructor for colours picked in content.
#include <cstdint>
#include <ostream>

#include "engine/math/mathf.h"

namespace engine {

struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    // 8-bit channels, 0..255.
    static constexpr Color FromBytes(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
        // 255 maps to exactly 1, and 51 to 0.2.
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    // Green is below 1 and blue above 0, so this does not compare equal to Color{1, 1, 0}.
    static constexpr Color yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
    static constexpr Color grey() { return {0.5f, 0.5f, 0.5f, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }

    static Color Lerp(Color x, Color y, float t) {
        t = Mathf::Clamp01(t);
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    // Alpha is scaled too: opaque white times 0.5 is also half transparent.
    Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    bool operator==(const Color&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, Color c) {
    return os << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ')';
}

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    // The low edges are inside and the high edges outside, so two adjoining rectangles do not both
    // claim a point on their shared edge. With x 0 and width 10, 0 is in and 10 is out; a zero
    // width holds nothing.
    bool Contains(float px, float py) const { return px >= x && px < x + width && py >= y && py < y + height; }
    bool operator==(const Rect&) const = default;
    // Content fields, so a rectangle reads and writes as a record {"x", "y", "width", "height"}.
    template <class Visitor>
    void Fields(Visitor& v) {
        v("x", x);
        v("y", y);
        v("width", width);
        v("height", height);
    }
};

}  // namespace engine
