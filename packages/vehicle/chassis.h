#pragma once
// The cab's sway on its suspension, on a truck's "Chassis": the cab ("Head") dips under
// braking, squats when pulling away and leans out of bends, springing back. It only turns
// the cab's transform on top of whatever else turns it, so it can be taken off a display
// copy (which has no body to follow) without anything else noticing.
#include "engine/core/component.h"

namespace vehicle {

class Chassis : public engine::Component {
public:
    engine::Handle<engine::Transform> cab;  // default: the child "Head"
    float pitchPerAcceleration = 0.5f;      // degrees per m/s² along the truck
    float rollPerAcceleration = 0.7f;       // degrees per m/s² across it
    float maxAngle = 4;                     // degrees either way
    float frequency = 1.8f;                 // Hz of the cab's spring
    float damping = 0.5f;                   // share of critical damping

    // The sway now, degrees: x pitch (nose down positive), z roll.
    engine::Vector2 sway() const { return {pitch_, roll_}; }

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void FixedUpdate() override;
    void LateUpdate() override;

private:
    float pitch_ = 0, roll_ = 0, pitchRate_ = 0, rollRate_ = 0;
    engine::Vector3 lastVelocity_;
    bool hasVelocity_ = false;
    engine::Quaternion rest_;     // the cab's own rotation without the sway
    engine::Quaternion written_;  // what this component last gave it
    bool placed_ = false;
};

}  // namespace vehicle
