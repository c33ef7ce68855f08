#pragma once
// A line the driver follows: points on the ground in driving order with their distances
// from the start. The driver keeps its place on it and looks ahead along it, so a line
// that passes near itself (through a city and out again) never makes it jump ahead.
#include <vector>

#include "engine/math/vector.h"

namespace game::autopilot {

class Path {
public:
    Path() = default;
    explicit Path(std::vector<engine::Vector3> points);

    bool empty() const { return points_.size() < 2; }
    float length() const { return cumulative_.empty() ? 0 : cumulative_.back(); }
    const std::vector<engine::Vector3>& points() const { return points_; }

    // Clamped to the line's ends.
    engine::Vector3 PointAt(float distance) const;
    // Unit direction along the ground at a distance.
    engine::Vector3 DirectionAt(float distance) const;
    // Heading change per metre around a distance (radians/m, unsigned), from the directions
    // half a span before and after it.
    float CurvatureAt(float distance, float span = 12) const;

    struct Place {
        float distance = 0;  // along the line
        float offset = 0;    // beside it, positive to the right of the driving direction
    };
    // The nearest place to a position with a distance between from and to.
    Place Project(engine::Vector3 position, float from, float to) const;
    Place Project(engine::Vector3 position) const { return Project(position, 0, length()); }

private:
    std::size_t segmentAt(float distance) const;
    std::vector<engine::Vector3> points_;
    std::vector<float> cumulative_;
};

// Distance on the ground, heights left out: roads rise and fall, the plan does not.
float FlatDistance(engine::Vector3 a, engine::Vector3 b);

}  // namespace game::autopilot
