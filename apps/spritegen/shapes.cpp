/*
 * Builds shapes as functions that return the distance to an edge, negative inside. Each call
 * captures its arguments by value, so a shape outlives the variables it was made from. Both,
 * Border and ArcBand wrap other shapes and combine their distances.
 */
#include "apps/spritegen/shapes.h"

#include <algorithm>
#include <cmath>

namespace spritegen {

namespace {

constexpr float kDegrees = 3.14159265f / 180;

float length(float x, float y) { return std::sqrt(x * x + y * y); }

}  // namespace

Shape RoundedBox(Point c, float hw, float hh, float radius) {
    return [=](Point p) {
        // Measures to a box shrunk by the radius, then subtracts it: with hw 10 and radius 3, a
        // point 12 px right of the centre gives 5 - 3 = 2. The radius must not exceed either half
        // size.
        float qx = std::abs(p.x - c.x) - (hw - radius), qy = std::abs(p.y - c.y) - (hh - radius);
        return length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
    };
}

Shape Circle(Point c, float radius) {
    return [=](Point p) { return length(p.x - c.x, p.y - c.y) - radius; };
}

Shape Ring(Point c, float radius, float half) {
    return [=](Point p) { return std::abs(length(p.x - c.x, p.y - c.y) - radius) - half; };
}

Shape Line(Point a, Point b, float half) {
    return [=](Point p) {
        float bx = b.x - a.x, by = b.y - a.y, px = p.x - a.x, py = p.y - a.y;
        // Clamping t to the segment makes the ends round; the lower limit turns a line of zero
        // length into a dot.
        float t = std::clamp((px * bx + py * by) / std::max(bx * bx + by * by, 1e-6f), 0.0f, 1.0f);
        return length(px - bx * t, py - by * t) - half;
    };
}

Shape Polygon(std::vector<Point> corners) {
    // Signed area tells which side of each edge is inside.
    float area = 0;
    for (size_t i = 0; i < corners.size(); ++i) {
        const Point &a = corners[i], &b = corners[(i + 1) % corners.size()];
        area += a.x * b.y - b.x * a.y;
    }
    float side = area > 0 ? 1.0f : -1.0f;
    return [corners, side](Point p) {
        float d = -1e9f;
        for (size_t i = 0; i < corners.size(); ++i) {
            const Point &a = corners[i], &b = corners[(i + 1) % corners.size()];
            float ex = b.x - a.x, ey = b.y - a.y, n = std::max(length(ex, ey), 1e-6f);
            // The largest distance over all edges wins, which holds for convex outlines only.
            d = std::max(d, side * ((p.x - a.x) * ey - (p.y - a.y) * ex) / n);
        }
        return d;
    };
}

Point OnDial(Point c, float radius, float degrees) {
    // Up is -y in the picture; anticlockwise on screen turns up towards -x.
    return {c.x - radius * std::sin(degrees * kDegrees), c.y - radius * std::cos(degrees * kDegrees)};
}

Shape ArcBand(Point c, float radius, float half, float from, float to) {
    Shape ring = Ring(c, radius, half);
    return [=](Point p) {
        // The inverse of OnDial, within -180 to 180, so a band cannot run across straight down.
        float angle = std::atan2(c.x - p.x, c.y - p.y) / kDegrees;
        float r = length(p.x - c.x, p.y - c.y);
        // Past either end, the distance is the arc length beyond it.
        float beyond = std::max(from - angle, angle - to);
        // Ten degrees past an end at radius 50 counts as 8.7 px.
        return std::max(ring(p), beyond * kDegrees * r);
    };
}

Shape Both(Shape a, Shape b) {
    return [a, b](Point p) { return std::max(a(p), b(p)); };
}

Shape Border(Shape shape, float half) {
    // The strip lies half inside and half outside the edge.
    return [shape, half](Point p) { return std::abs(shape(p)) - half; };
}

}  // namespace spritegen
