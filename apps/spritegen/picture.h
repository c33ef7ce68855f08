#pragma once
// A picture painted from shapes given as signed distances (negative inside, in pixels), so
// every edge is smoothed over one pixel at any size.
#include <functional>
#include <string>
#include <vector>

namespace spritegen {

struct Point {
    float x = 0, y = 0;
};

// Straight (not premultiplied) colour, 0..1.
struct Paint {
    float r = 1, g = 1, b = 1, a = 1;
};

Paint Grey(float level, float alpha = 1);
Paint Rgb(int r, int g, int b, float alpha = 1);

// The distance from a pixel centre to a shape's edge; y grows downwards.
using Shape = std::function<float(Point)>;
// The colour of a shape at a pixel, for gradients.
using Fill = std::function<Paint(Point)>;

class Picture {
public:
    Picture(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

    // Lays the shape over what is painted already.
    void paint(const Shape& shape, Paint colour);
    void paint(const Shape& shape, const Fill& fill);

    // 8-bit RGBA rows from the top. The colour of the edge pixels runs on into the clear
    // ones, so smoothed and mipmapped edges keep their colour instead of fading to black.
    std::vector<unsigned char> rgba() const;

private:
    int width_, height_;
    std::vector<Paint> pixels_;
};

bool SavePng(const Picture& picture, const std::string& file);

}  // namespace spritegen
