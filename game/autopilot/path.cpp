/*
 * Measures a line of ground points by flat distance from its start, then answers where a distance
 * lies on it, which way it runs and bends there, and which place is nearest a position. The
 * constructor fills points and running totals side by side, one total per point, and the lookups
 * only read them. Those by distance find their segment through segmentAt, while Project walks the
 * segments itself.
 */
#include "game/autopilot/path.h"

#include <algorithm>
#include <cmath>

namespace game::autopilot {

using engine::Vector3;

float FlatDistance(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

Path::Path(std::vector<Vector3> points) {
    // Points closer than a few centimetres give no direction: drop them.
    for (const Vector3& p : points)
        if (points_.empty() || FlatDistance(points_.back(), p) > 0.05f) points_.push_back(p);
    float total = 0;
    for (std::size_t i = 0; i < points_.size(); ++i) {
        if (i > 0) total += FlatDistance(points_[i - 1], points_[i]);
        cumulative_.push_back(total);
    }
}

// Needs two points or more, since size() - 2 would wrap round; callers check first. With totals 0,
// 10, 30, a distance of 10 gives segment 1, and 30 gives index 2, cut back to 1.
std::size_t Path::segmentAt(float distance) const {
    auto it = std::upper_bound(cumulative_.begin(), cumulative_.end(), distance);
    std::size_t i = it == cumulative_.begin() ? 0 : std::size_t(it - cumulative_.begin()) - 1;
    return std::min(i, points_.size() - 2);
}

Vector3 Path::PointAt(float distance) const {
    if (points_.empty()) return {};
    if (points_.size() == 1) return points_[0];
    distance = std::clamp(distance, 0.0f, length());
    std::size_t i = segmentAt(distance);
    float span = cumulative_[i + 1] - cumulative_[i];
    float t = span > 0 ? (distance - cumulative_[i]) / span : 0;
    return points_[i] + (points_[i + 1] - points_[i]) * t;
}

Vector3 Path::DirectionAt(float distance) const {
    if (empty()) return {0, 0, 1};
    std::size_t i = segmentAt(std::clamp(distance, 0.0f, length()));
    Vector3 d = points_[i + 1] - points_[i];
    d.y = 0;
    float m = d.magnitude();
    return m > 0 ? d / m : Vector3{0, 0, 1};
}

// A right-angle corner within a 12 m span gives 1.57 / 12, about 0.13.
float Path::CurvatureAt(float distance, float span) const {
    Vector3 a = DirectionAt(distance - span / 2), b = DirectionAt(distance + span / 2);
    float turn = std::atan2(a.x * b.z - a.z * b.x, a.x * b.x + a.z * b.z);
    return std::fabs(turn) / span;
}

Path::Place Path::Project(Vector3 position, float from, float to) const {
    Place best;
    if (empty()) return best;
    float bestDistance = 1e30f;
    for (std::size_t i = 0; i + 1 < points_.size(); ++i) {
        // Segments partly inside the window still count; if none is, the result stays at zero.
        if (cumulative_[i + 1] < from || cumulative_[i] > to) continue;
        Vector3 a = points_[i], b = points_[i + 1];
        float dx = b.x - a.x, dz = b.z - a.z;
        float len2 = dx * dx + dz * dz;
        float t = len2 > 0 ? ((position.x - a.x) * dx + (position.z - a.z) * dz) / len2 : 0;
        t = std::clamp(t, 0.0f, 1.0f);
        float px = a.x + dx * t, pz = a.z + dz * t;
        float d = std::hypot(position.x - px, position.z - pz);
        if (d < bestDistance) {
            bestDistance = d;
            // The foot may lie outside the window: at 5 with a window from 20 it becomes 20,
            // though the offset is still measured from 5.
            best.distance = std::clamp(cumulative_[i] + t * std::sqrt(len2), from, to);
            // Right of the driving direction is positive (x right, z forward, seen from above).
            float cross = dz * (position.x - a.x) - dx * (position.z - a.z);
            best.offset = cross >= 0 ? d : -d;
        }
    }
    return best;
}

}  // namespace game::autopilot
