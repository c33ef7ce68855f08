#pragma once
// A spline whose control points are the children of its object, in order (first child is
// the start). Positions, tangents and the nearest-point search are in the spline object's
// local space, and fractions 0..1 are shares of the length from the start. Moving, adding
// or removing a control point is picked up on the next query.
#include <vector>

#include "engine/core/component.h"
#include "packages/spline/catmull_rom_curve.h"

namespace spline {

class Spline : public engine::Component {
public:
    // Length along the curve, in the spline's local units.
    float length() const { return curve().length(); }
    engine::Vector3 PointAt(float fraction) const { return curve().PointAt(fraction); }
    engine::Vector3 TangentAt(float fraction) const { return curve().TangentAt(fraction); }
    // The nearest point of the spline to a position given in the spline's local space
    // (transform()->InverseTransformPoint of a world position), as a fraction from the start.
    float NearestFraction(engine::Vector3 localPoint) const { return curve().NearestFraction(localPoint); }

    // Turns a control point to face along the spline towards its end, upright in the world,
    // so something can be put down on it in the direction of travel.
    void BakeOrientation(engine::Transform* controlPoint) const;

private:
    const CatmullRomCurve& curve() const;

    mutable CatmullRomCurve curve_;
    mutable std::vector<engine::Vector3> builtFrom_;
    mutable bool built_ = false;
};

}  // namespace spline
