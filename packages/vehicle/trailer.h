#pragma once
// The trailer of the vehicle package, on a trailer's root beside its Rigidbody and the
// ConfigurableJoint of its coupling. It knows the truck it is linked to, whether it is
// hitched, and how far the chase camera stands back from it. Hitched, its wheels brake with
// the truck's; standing alone, its spring brakes hold it.
#include "engine/core/component.h"
#include "engine/physics/configurable_joint.h"

namespace vehicle {

class CarController;

class Trailer : public engine::Component {
public:
    int cameraDistance = 15;  // metres the chase camera keeps behind a hitched trailer
    bool connected = false;   // hitched to its truck
    float parkingBrakeTorque = 6000;  // N·m per wheel while unhitched
    float dragArea = 3;               // behind the cab it meets less air, m²
    float antiRoll = 1;               // anti-roll bars, as a share of an axle's spring (anti_roll.h)

    CarController* carController() const { return carController_.get(); }
    // Links the trailer and each of its "Wheel Colliders" to a truck (or to none).
    void SetVehicle(CarController* controller);
    // The truck the coupling is joined to now, if it has a vehicle controller.
    CarController* hitchedTruck() const;
    // The part of the trailer's weight that rests on the truck's fifth wheel, kg.
    float hitchLoad() const;

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void FixedUpdate() override;

private:
    float wheelShare() const;
    engine::Handle<CarController> carController_;
    float tunedFor_ = -1;
};

}  // namespace vehicle
