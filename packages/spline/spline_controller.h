#pragma once
// Carries its object along a spline: it puts it at initialPosition (a fraction of the
// spline's length), turns it to face the way it travels, and moves it on at speed units a
// second, forward towards the end or backward towards the start, stopping there. Setting
// the spline, the initial position or the direction places the object at once, even while
// it is inactive, so a hidden marker can be put in place before it is shown.
#include "engine/core/component.h"
#include "packages/spline/spline.h"

namespace spline {

enum class MoveDirection { Forward, Backward };

class SplineController : public engine::Component {
public:
    Spline* spline() const { return spline_.get(); }
    void setSpline(Spline* s);
    float initialPosition() const { return initialPosition_; }
    void setInitialPosition(float fraction);
    MoveDirection direction() const { return direction_; }
    void setDirection(MoveDirection d);
    float speed = 0;  // along the spline, in its local units per second

    // The current place on the spline as a fraction from its start.
    float position() const { return position_; }

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void Update() override;

private:
    void place();

    engine::Handle<Spline> spline_;
    float initialPosition_ = 0;
    MoveDirection direction_ = MoveDirection::Forward;
    float position_ = 0;
};

}  // namespace spline
