#pragma once
// A wheel of the vehicle package, on an object under "Wheel Colliders" beside its
// WheelCollider. It says which vehicle controller drives or brakes it and what this wheel
// does (steer, drive, handbrake), and turns its wheel model to the wheel's pose. A
// trailer's wheels are linked to the truck that pulls it and can be linked again.
#include "engine/core/component.h"
#include "engine/physics/wheel_collider.h"

namespace vehicle {

class CarController;
class Trailer;

class Wheel : public engine::Component {
public:
    ~Wheel() override;

    bool steer = false;
    bool power = false;
    bool handbrake = false;
    // The model turned with the wheel; by default "Wheel Models/<this name>" on the vehicle.
    engine::Handle<engine::Transform> model;

    CarController* carController() const { return carController_.get(); }
    void SetVehicle(CarController* controller);
    engine::WheelCollider* collider() const { return collider_.get(); }
    // The trailer this wheel belongs to, if any.
    Trailer* trailer() const { return trailer_.get(); }

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    friend class Trailer;
    engine::Handle<CarController> carController_;
    engine::Handle<engine::WheelCollider> collider_;
    engine::Handle<Trailer> trailer_;
    engine::Quaternion modelTurn_;  // the model's own rotation against the wheel's
};

}  // namespace vehicle
