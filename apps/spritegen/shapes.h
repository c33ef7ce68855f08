#pragma once
// Signed-distance shapes for the picture painter. Angles on dials count degrees
// anticlockwise from straight up, as the cockpit turns its needles.
#include <vector>

#include "apps/spritegen/picture.h"

namespace spritegen {

// A box with rounded corners around its centre; half sizes in pixels.
Shape RoundedBox(Point centre, float halfWidth, float halfHeight, float radius);
Shape Circle(Point centre, float radius);
Shape Ring(Point centre, float radius, float halfThickness);
// A stroke with round ends.
Shape Line(Point from, Point to, float halfWidth);
// A convex polygon, corners in either order.
Shape Polygon(std::vector<Point> corners);
// The part of a ring between two dial angles (from < to).
Shape ArcBand(Point centre, float radius, float halfThickness, float fromDegrees, float toDegrees);

// The point at a distance along a dial angle.
Point OnDial(Point centre, float radius, float degrees);

// Where both shapes are.
Shape Both(Shape a, Shape b);
// A line of the given half width along the shape's edge.
Shape Border(Shape shape, float halfWidth);

}  // namespace spritegen
