/*
 * Keeps a trailer's wheels sprung, braked and linked to suit its present state. FixedUpdate does
 * the running work: it retunes the springs when the mass on the axles changes, applies the
 * anti-roll bars, makes itself known to the hitched truck, sets the wheels itself when no linked
 * truck is to do so, and adds air drag. The link in carController_ and the truck found through the
 * joint are separate facts, and both are consulted.
 */
#include "packages/vehicle/trailer.h"

#include "engine/core/registry.h"
#include "engine/physics/rigidbody.h"
#include "packages/vehicle/anti_roll.h"
#include "packages/vehicle/car_controller.h"
#include "packages/vehicle/suspension.h"
#include "packages/vehicle/wheel.h"

namespace vehicle {

namespace {
constexpr float airDensity = 1.2f;

// Looks only at direct children of the group, afresh on each call; without the group the list is
// empty and the callers' loops do nothing.
std::vector<Wheel*> wheelsOf(const engine::Transform* root) {
    std::vector<Wheel*> out;
    if (engine::Transform* group = root->Find("Wheel Colliders"))
        for (engine::Transform* child : group->children())
            if (auto* w = child->gameObject()->GetComponent<Wheel>()) out.push_back(w);
    return out;
}
}  // namespace

void Trailer::Fields(engine::FieldVisitor& v) {
    Component::Fields(v);
    v("cameraDistance", cameraDistance);
    v("connected", connected);
    v("carController", carController_);
    v("parkingBrakeTorque", parkingBrakeTorque);
    v("dragArea", dragArea);
    v("antiRoll", antiRoll);
}

void Trailer::Awake() {
    // Its wheels may have woken before it.
    for (Wheel* w : wheelsOf(transform())) w->trailer_ = this;
}

void Trailer::SetVehicle(CarController* controller) {
    carController_ = controller;
    for (Wheel* w : wheelsOf(transform())) w->SetVehicle(controller);
}

CarController* Trailer::hitchedTruck() const {
    auto* joint = GetComponent<engine::ConfigurableJoint>();
    engine::Rigidbody* body = joint ? joint->connectedBody() : nullptr;
    return body ? body->GetComponent<CarController>() : nullptr;
}

float Trailer::wheelShare() const {
    // The weight splits between the kingpin and the axles by lever arms about the centre of mass.
    auto* joint = GetComponent<engine::ConfigurableJoint>();
    auto* rb = GetComponent<engine::Rigidbody>();
    std::vector<Wheel*> wheels = wheelsOf(transform());
    if (!joint || !rb || wheels.empty()) return 1;
    float axles = 0;
    for (Wheel* w : wheels) axles += transform()->InverseTransformPoint(w->transform()->position()).z;
    axles /= static_cast<float>(wheels.size());
    float front = joint->anchor.z - rb->centerOfMass.z, back = rb->centerOfMass.z - axles;
    // A centre of mass outside the span from kingpin to axles has no lever split, so the wheels
    // are given the whole weight and hitchLoad() comes to zero.
    if (front <= 0 || back <= 0) return 1;
    // A kingpin 4 m ahead of the centre of mass and axles 2 m behind it put 4 / 6 of the weight on
    // the wheels and a third on the truck.
    return front / (front + back);
}

float Trailer::hitchLoad() const {
    auto* rb = GetComponent<engine::Rigidbody>();
    return rb && hitchedTruck() ? rb->mass * (1 - wheelShare()) : 0.0f;
}

void Trailer::FixedUpdate() {
    auto* rb = GetComponent<engine::Rigidbody>();
    if (!rb) return;
    std::vector<Wheel*> wheels = wheelsOf(transform());
    float carried = rb->mass * wheelShare();
    // Starting from -1, any positive load tunes on the first step; later changes of 1 kg or less
    // are ignored.
    if (std::fabs(carried - tunedFor_) > 1.0f) {
        tunedFor_ = carried;
        std::vector<engine::WheelCollider*> springs;
        std::vector<float> z;
        for (Wheel* w : wheels)
            if (w->collider()) {
                springs.push_back(w->collider());
                z.push_back(0);  // an even share each: the kingpin takes the rest
            }
        TuneSuspension(springs, z, carried, 0);
    }
    {
        std::vector<engine::WheelCollider*> bars;
        for (Wheel* w : wheels)
            if (w->collider()) bars.push_back(w->collider());
        ApplyAntiRoll(*rb, bars, antiRoll);
    }
    if (CarController* truck = hitchedTruck()) truck->hitchedTrailer_ = this;
    // Hitched to a linked truck, that truck brakes these wheels; otherwise they hold or roll.
    if (!connected || !carController_)
        for (Wheel* w : wheels)
            if (engine::WheelCollider* c = w->collider()) {
                // Drive and steering left from an earlier truck would otherwise stay on the
                // collider.
                c->motorTorque = 0;
                c->steerAngle = 0;
                c->brakeTorque = connected ? 0.0f : parkingBrakeTorque;
            }
    if (!rb->isKinematic) {
        engine::Vector3 v = rb->velocity;
        v.y = 0;
        // Drag grows with the square of the level speed: at 20 m/s and an area of 3 it is 0.5 *
        // 1.2 * 3 * 400 = 720 N against the motion.
        if (v.magnitude() > 0.3f) rb->AddForce(v * (-0.5f * airDensity * dragArea * v.magnitude()));
    }
}

LH_REGISTER_COMPONENT(Trailer, t) {}

}  // namespace vehicle
