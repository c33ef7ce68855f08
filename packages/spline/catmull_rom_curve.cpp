/*
 * Builds a smooth curve through a list of points and lets callers address it by fraction of its
 * length. The constructor drops repeated points and samples each segment into a table of running
 * distance. PointAt and TangentAt look a distance up in that table and evaluate the curve there,
 * while NearestFraction and FractionAtPoint go the other way, from a position or an input index to
 * a fraction.
 */
#include "packages/spline/catmull_rom_curve.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace spline {

using engine::Vector3;

namespace {

constexpr int SamplesPerSegment = 32;
// Kept neighbours are farther apart than this, so knot steps exceed sqrt(1e-4) = 0.01 and blend
// does not divide by zero.
constexpr float MergeDistance = 1e-4f;

// Centripetal knot spacing: the square root of the chord length.
float knotStep(Vector3 a, Vector3 b) { return std::sqrt(Vector3::Distance(a, b)); }

// Gives a at ta and b at tb, and runs on in a straight line outside them, which evaluate uses for
// its outer pairs. ta and tb must differ.
Vector3 blend(Vector3 a, Vector3 b, float ta, float tb, float u) {
    return a * ((tb - u) / (tb - ta)) + b * ((u - ta) / (tb - ta));
}

}  // namespace

CatmullRomCurve::CatmullRomCurve(const std::vector<Vector3>& points) {
    for (Vector3 p : points) {
        if (points_.empty() || Vector3::Distance(points_.back(), p) > MergeDistance) points_.push_back(p);
        // Inputs A, A, B map to points 0, 0, 1, so callers can keep using their own indices.
        pointOfInput_.push_back(static_cast<int>(points_.size()) - 1);
    }
    const int segments = static_cast<int>(points_.size()) - 1;
    // With fewer than two distinct points samples_ stays empty, which PointAt and TangentAt check
    // for.
    if (segments < 1) return;
    Vector3 previous = points_.front();
    for (int s = 0; s < segments; ++s) {
        // Later segments skip k = 0 because the previous segment's last sample is the same point.
        // Point i therefore sits at sample i * 32, which FractionAtPoint relies on.
        for (int k = s == 0 ? 0 : 1; k <= SamplesPerSegment; ++k) {
            const float t = static_cast<float>(k) / SamplesPerSegment;
            const Vector3 p = evaluate(s, t);
            length_ += Vector3::Distance(previous, p);
            samples_.push_back({s, t, length_, p});
            previous = p;
        }
    }
}

Vector3 CatmullRomCurve::evaluate(int segment, float t) const {
    const int last = static_cast<int>(points_.size()) - 1;
    const Vector3 p1 = points_[segment];
    const Vector3 p2 = points_[segment + 1];
    // Past either end the curve continues as if mirrored, so the end segments stay straight-ish.
    const Vector3 p0 = segment > 0 ? points_[segment - 1] : p1 * 2 - p2;
    const Vector3 p3 = segment + 2 <= last ? points_[segment + 2] : p2 * 2 - p1;

    const float t0 = 0;
    const float t1 = t0 + knotStep(p0, p1);
    const float t2 = t1 + knotStep(p1, p2);
    const float t3 = t2 + knotStep(p2, p3);
    // Only the middle knot span is used: t = 0 gives p1 and t = 1 gives p2, so the curve passes
    // through the kept points.
    const float u = t1 + (t2 - t1) * t;

    const Vector3 a1 = blend(p0, p1, t0, t1, u);
    const Vector3 a2 = blend(p1, p2, t1, t2, u);
    const Vector3 a3 = blend(p2, p3, t2, t3, u);
    const Vector3 b1 = blend(a1, a2, t0, t2, u);
    const Vector3 b2 = blend(a2, a3, t1, t3, u);
    return blend(b1, b2, t1, t2, u);
}

Vector3 CatmullRomCurve::derivative(int segment, float t) const {
    constexpr float h = 1e-3f;
    const float a = std::max(0.0f, t - h);
    const float b = std::min(1.0f, t + h);
    return (evaluate(segment, b) - evaluate(segment, a)) / (b - a);
}

// Binary search over the running distances, then linear interpolation between the two samples
// around the target. samples_ must not be empty.
void CatmullRomCurve::locate(float distance, int& segment, float& t) const {
    auto it = std::lower_bound(samples_.begin(), samples_.end(), distance,
                               [](const Sample& s, float d) { return s.distance < d; });
    // Returning here also guarantees that it - 1 exists below.
    if (it == samples_.begin()) {
        segment = 0;
        t = 0;
        return;
    }
    if (it == samples_.end()) {
        segment = samples_.back().segment;
        t = 1;
        return;
    }
    const Sample& hi = *it;
    const Sample& lo = *(it - 1);
    const float share = hi.distance > lo.distance ? (distance - lo.distance) / (hi.distance - lo.distance) : 0;
    segment = hi.segment;
    // A segment's first sample is the previous segment's end.
    const float loT = lo.segment == hi.segment ? lo.t : 0;
    // Halfway between segment 0's end and segment 1's first stored sample, at t = 1/32, this gives
    // t = 1/64 in segment 1.
    t = loT + (hi.t - loT) * share;
}

Vector3 CatmullRomCurve::PointAt(float fraction) const {
    if (points_.empty()) return {};
    if (samples_.empty()) return points_.front();
    int segment;
    float t;
    locate(engine::Mathf::Clamp01(fraction) * length_, segment, t);
    return evaluate(segment, t);
}

Vector3 CatmullRomCurve::TangentAt(float fraction) const {
    if (samples_.empty()) return Vector3::forward();
    int segment;
    float t;
    locate(engine::Mathf::Clamp01(fraction) * length_, segment, t);
    return derivative(segment, t).normalized();
}

// Treats the curve as straight chords between samples and projects p onto each, so the cost grows
// with the sample count and the answer is approximate.
float CatmullRomCurve::NearestFraction(Vector3 p) const {
    if (samples_.size() < 2 || length_ <= 0) return 0;
    float best = std::numeric_limits<float>::max();
    float bestDistance = 0;
    for (std::size_t i = 1; i < samples_.size(); ++i) {
        const Vector3 a = samples_[i - 1].position;
        const Vector3 ab = samples_[i].position - a;
        const float span = ab.sqrMagnitude();
        // Clamping keeps the projected point on the chord; a chord of zero length uses its start.
        const float share = span > 0 ? engine::Mathf::Clamp01(Vector3::Dot(p - a, ab) / span) : 0;
        const float d = (a + ab * share - p).sqrMagnitude();
        // The strict comparison lets the earliest of equally near chords win.
        if (d < best) {
            best = d;
            bestDistance = samples_[i - 1].distance + (samples_[i].distance - samples_[i - 1].distance) * share;
        }
    }
    return engine::Mathf::Clamp01(bestDistance / length_);
}

// Merged inputs share one fraction, and an index out of range gives 0.
float CatmullRomCurve::FractionAtPoint(int index) const {
    if (length_ <= 0 || index < 0 || index >= static_cast<int>(pointOfInput_.size())) return 0;
    const int point = pointOfInput_[index];
    if (point == 0) return 0;
    // The point starts segment `point`; its sample is the end of segment point - 1.
    return samples_[static_cast<std::size_t>(point) * SamplesPerSegment].distance / length_;
}

}  // namespace spline
