#pragma once
// The line a lane's traffic drives along: points in driving order with their distances
// from the start, so a car can be put at a distance and a position can be measured along it.
#include <vector>

#include "engine/math/vector.h"

namespace traffic {

class LanePath {
public:
    LanePath() = default;
    explicit LanePath(std::vector<engine::Vector3> points);

    float length() const { return cumulative_.empty() ? 0 : cumulative_.back(); }
    const std::vector<engine::Vector3>& points() const { return points_; }

    // The point at a distance from the start. Past either end the line goes on straight
    // along its end segment, so a car overhanging the end of its lane still has a place.
    engine::Vector3 PointAt(float distance) const;
    // Unit direction of travel at a distance (of the end segment past the ends).
    engine::Vector3 DirectionAt(float distance) const;

    struct Projection {
        float distance = 0;  // along the line to the nearest point
        float offset = 0;    // how far the position is from that point
    };
    Projection Project(engine::Vector3 position) const;

    // A sphere around every point, for quick "is this lane anywhere near" tests.
    engine::Vector3 center() const { return center_; }
    float radius() const { return radius_; }

private:
    // Index of the segment holding a distance (0 .. points - 2).
    std::size_t segmentAt(float distance) const;

    std::vector<engine::Vector3> points_;
    std::vector<float> cumulative_;
    // Runs of segments in a sphere each, so a projection passes over the far ones.
    struct Run {
        engine::Vector3 center;
        float radius;
    };
    static constexpr std::size_t kRunSegments = 8;
    std::vector<Run> runs_;
    engine::Vector3 center_;
    float radius_ = 0;
};

}  // namespace traffic
