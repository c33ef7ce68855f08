#pragma once
// A centripetal Catmull-Rom curve through a list of points, measured by arc length: the
// curve passes through every point, never loops or kinks between two of them, and
// fractions 0..1 are shares of the distance along it.
#include <vector>

#include "engine/math/vector.h"

namespace spline {

class CatmullRomCurve {
public:
    CatmullRomCurve() = default;
    explicit CatmullRomCurve(const std::vector<engine::Vector3>& points);

    float length() const { return length_; }
    engine::Vector3 PointAt(float fraction) const;
    // Unit direction of travel from the start towards the end.
    engine::Vector3 TangentAt(float fraction) const;
    // The fraction of the curve point nearest to p.
    float NearestFraction(engine::Vector3 p) const;
    // Where the index-th of the given points lies on the curve.
    float FractionAtPoint(int index) const;

private:
    struct Sample {
        int segment;
        float t;         // 0..1 within the segment
        float distance;  // from the start of the curve
        engine::Vector3 position;
    };
    engine::Vector3 evaluate(int segment, float t) const;
    engine::Vector3 derivative(int segment, float t) const;
    // The segment and its parameter at a distance along the curve.
    void locate(float distance, int& segment, float& t) const;

    std::vector<engine::Vector3> points_;   // with coincident neighbours merged
    std::vector<int> pointOfInput_;         // input index -> index in points_
    std::vector<Sample> samples_;
    float length_ = 0;
};

}  // namespace spline
