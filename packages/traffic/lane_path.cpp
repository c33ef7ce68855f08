/*
 * Measures a polyline by distance. The constructor stores the running length at each point, which
 * segmentAt searches to serve PointAt and DirectionAt. It also bounds groups of segments with
 * spheres, which Project uses to skip distant groups.
 */
#include "packages/traffic/lane_path.h"

#include <algorithm>

namespace traffic {

using engine::Vector3;

LanePath::LanePath(std::vector<Vector3> points) : points_(std::move(points)) {
    cumulative_.reserve(points_.size());
    float total = 0;
    for (std::size_t i = 0; i < points_.size(); ++i) {
        if (i > 0) total += Vector3::Distance(points_[i - 1], points_[i]);
        cumulative_.push_back(total);
    }
    if (points_.empty()) return;
    Vector3 lo = points_[0], hi = points_[0];
    for (const Vector3& p : points_) {
        lo = Vector3::Min(lo, p);
        hi = Vector3::Max(hi, p);
    }
    center_ = (lo + hi) * 0.5f;
    radius_ = Vector3::Distance(lo, hi) * 0.5f;
    // Neighbouring runs share their boundary point, so the segment between them is covered. Run k
    // starts at segment k * kRunSegments, which Project relies on when it indexes runs_.
    for (std::size_t first = 0; first + 1 < points_.size(); first += kRunSegments) {
        const std::size_t last = std::min(first + kRunSegments, points_.size() - 1);
        Vector3 runLo = points_[first], runHi = points_[first];
        for (std::size_t i = first; i <= last; ++i) {
            runLo = Vector3::Min(runLo, points_[i]);
            runHi = Vector3::Max(runHi, points_[i]);
        }
        const Vector3 c = (runLo + runHi) * 0.5f;
        float r = 0;
        for (std::size_t i = first; i <= last; ++i) r = std::max(r, Vector3::Distance(c, points_[i]));
        runs_.push_back({c, r});
    }
}

// Needs at least two points, or size() - 2 wraps around; callers check first. With cumulative
// distances 0, 10, 25, distance 12 gives segment 1, 30 is held to segment 1, and a negative
// distance gives segment 0.
std::size_t LanePath::segmentAt(float distance) const {
    auto it = std::upper_bound(cumulative_.begin(), cumulative_.end(), distance);
    auto index = static_cast<std::size_t>(std::max<std::ptrdiff_t>(it - cumulative_.begin(), 1)) - 1;
    return std::min(index, points_.size() - 2);
}

Vector3 LanePath::PointAt(float distance) const {
    if (points_.size() < 2) return points_.empty() ? Vector3{} : points_[0];
    std::size_t i = segmentAt(distance);
    float span = cumulative_[i + 1] - cumulative_[i];
    // Coincident points make a segment of no length, which would divide by zero below.
    if (span <= 0) return points_[i];
    // Unclamped, so distances past the ends extrapolate: 30 on a segment from 10 to 25 gives a
    // factor of 1.33.
    return Vector3::LerpUnclamped(points_[i], points_[i + 1], (distance - cumulative_[i]) / span);
}

Vector3 LanePath::DirectionAt(float distance) const {
    if (points_.size() < 2) return Vector3::forward();
    std::size_t i = segmentAt(distance);
    Vector3 d = (points_[i + 1] - points_[i]).normalized();
    return d.sqrMagnitude() > 0 ? d : Vector3::forward();
}

LanePath::Projection LanePath::Project(Vector3 position) const {
    Projection best;
    if (points_.empty()) return best;
    // Starting from the first point at distance 0 gives a valid answer even for a single point,
    // and a bound for skipping runs from the outset.
    best.offset = Vector3::Distance(position, points_[0]);
    for (std::size_t i = 0; i + 1 < points_.size(); ++i) {
        // A run wholly farther than the best so far cannot hold a nearer point; the
        // centimetre covers rounding, so the same segment wins as when all are measured.
        if (i % kRunSegments == 0) {
            const Run& run = runs_[i / kRunSegments];
            const float reach = best.offset + run.radius + 0.01f;
            if ((position - run.center).sqrMagnitude() > reach * reach) {
                // The loop's own increment adds the last step to the next run.
                i += kRunSegments - 1;
                continue;
            }
        }
        Vector3 seg = points_[i + 1] - points_[i];
        float sq = seg.sqrMagnitude();
        if (sq <= 0) continue;
        float t = std::clamp(Vector3::Dot(position - points_[i], seg) / sq, 0.0f, 1.0f);
        float offset = Vector3::Distance(position, points_[i] + seg * t);
        // Strictly less, so the earlier segment wins a tie.
        if (offset < best.offset) {
            best.offset = offset;
            best.distance = cumulative_[i] + t * (cumulative_[i + 1] - cumulative_[i]);
        }
    }
    return best;
}

}  // namespace traffic
