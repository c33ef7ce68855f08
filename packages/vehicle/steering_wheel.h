#pragma once
// The on-screen steering wheel. Dragging a finger round its pivot turns it, up to its
// maximum angle either way; let go, it springs back to the centre. Its value is the angle
// over the maximum, -1 (full left) to 1 (full right).
#include "packages/vehicle/touch_input.h"

namespace vehicle {

class SteeringWheel : public TouchControl {
public:
    float baseMaximumAngle = 270;  // degrees, before the player's sensitivity
    float maximumAngle = 270;
    float returnSpeed = 400;  // degrees per second back to the centre
    float angle = 0;          // degrees, positive clockwise (steering right)
    bool pressing = false;

    float value() const { return maximumAngle > 0 ? angle / maximumAngle : 0.0f; }
    // The player's settings: more sensitivity needs less turning; touches are scaled by the
    // render-resolution divisor.
    void ApplySettings(float sensitivity, float resolutionDivisor);
    // Takes the pivot again from the wheel's rectangle, after the layout changed.
    void ReadLayout();
    engine::Vector2 pivot() const { return pivot_; }

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Update() override;
    void PointerDown(const Pointer& p) override;
    void PointerDrag(const Pointer& p) override;
    void PointerUp(const Pointer& p) override;

private:
    float bearing(engine::Vector2 position) const;
    engine::Vector2 pivot_;
    float lastBearing_ = 0;
    int finger_ = -1;
};

}  // namespace vehicle
