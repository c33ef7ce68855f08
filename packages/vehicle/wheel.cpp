/*
 * Ties a wheel to its controller, its trailer and its visible model. Awake fills in the links that
 * were not set beforehand, enabling and disabling attach and detach the wheel, and SetVehicle
 * moves it between controllers. LateUpdate copies the collider's pose to the model.
 */
#include "packages/vehicle/wheel.h"

#include "engine/core/registry.h"
#include "packages/vehicle/car_controller.h"
#include "packages/vehicle/trailer.h"

namespace vehicle {

Wheel::~Wheel() {
    if (CarController* c = carController_.get()) c->detach(this);
}

void Wheel::Fields(engine::FieldVisitor& v) {
    Component::Fields(v);
    v("carController", carController_);
    v("steer", steer);
    v("power", power);
    v("handbrake", handbrake);
    v("model", model);
}

void Wheel::Awake() {
    collider_ = GetComponent<engine::WheelCollider>();
    if (!trailer_) trailer_ = GetComponentInParent<Trailer>();
    // A trailer's wheel doesn't search its parents for a controller; it gets its truck through
    // SetVehicle or a stored link.
    if (!carController_ && !trailer_) carController_ = GetComponentInParent<CarController>();
    if (!model)
        if (engine::Rigidbody* rb = GetComponentInParent<engine::Rigidbody>())
            if (engine::Transform* m = rb->transform()->Find("Wheel Models/" + gameObject()->name())) model = m;
    if (engine::Transform* m = model.get())
        modelTurn_ = engine::Quaternion::Inverse(transform()->rotation()) * m->rotation();
}

void Wheel::OnEnable() {
    if (CarController* c = carController_.get()) c->attach(this);
}

void Wheel::OnDisable() {
    if (CarController* c = carController_.get()) c->detach(this);
}

void Wheel::SetVehicle(CarController* controller) {
    if (controller == carController_.get()) return;
    if (CarController* old = carController_.get()) old->detach(this);
    carController_ = controller;
    // A disabled wheel just remembers the controller; OnEnable attaches it later.
    if (controller && isActiveAndEnabled()) controller->attach(this);
}

void Wheel::LateUpdate() {
    engine::Transform* m = model.get();
    engine::WheelCollider* w = collider_.get();
    if (!m || !w) return;
    engine::Vector3 p;
    engine::Quaternion q;
    w->GetWorldPose(p, q);
    // The model's own turn goes on the right, as it was measured relative to the wheel in Awake;
    // swapped, a model authored at an angle would tumble as it rolls.
    m->SetPositionAndRotation(p, q * modelTurn_);
}

LH_REGISTER_COMPONENT(Wheel, t) {}

}  // namespace vehicle
