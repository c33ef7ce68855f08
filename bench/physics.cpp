// Cost of one physics step of the driving scene: the player's tractor with a hitched
// semi-trailer and 50 traffic cars on the road.
#include <benchmark/benchmark.h>

#include "engine/app/debug.h"
#include "engine/core/runtime.h"
#include "engine/physics/collider.h"
#include "engine/physics/configurable_joint.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "packages/vehicle/car_controller.h"
#include "packages/vehicle/trailer.h"
#include "packages/vehicle/wheel.h"

using namespace engine;

namespace {

GameObject* child(GameObject* parent, const std::string& name, Vector3 local = {}) {
    GameObject* g = GameObject::Create(name);
    g->transform()->SetParent(parent->transform(), false);
    g->transform()->setLocalPosition(local);
    return g;
}

void wheel(GameObject* group, const std::string& name, Vector3 at, float radius, bool steer, bool power) {
    GameObject* g = child(group, name, at);
    g->AddComponent<WheelCollider>()->radius = radius;
    auto* w = g->AddComponent<vehicle::Wheel>();
    w->steer = steer;
    w->power = w->handbrake = power;
}

GameObject* truck() {
    GameObject* t = GameObject::Create("Truck");
    t->transform()->setPosition({0, 0.8f, 0});
    auto* rb = t->AddComponent<Rigidbody>();
    rb->mass = 7500;
    rb->centerOfMass = {0, 0.4f, 0.5f};
    child(t, "Body", {0, 0.9f, 0})->AddComponent<BoxCollider>()->size = {2.5f, 1.2f, 6.0f};
    child(t, "Head", {0, 2.3f, 1.9f})->AddComponent<BoxCollider>()->size = {2.5f, 2.2f, 2.2f};
    GameObject* group = child(t, "Wheel Colliders");
    for (float x : {-1.0f, 1.0f}) {
        wheel(group, "F", {x, 0, 2.0f}, 0.52f, true, false);
        wheel(group, "M", {x, 0, -1.0f}, 0.52f, false, true);
        wheel(group, "R", {x, 0, -2.3f}, 0.52f, false, true);
    }
    auto* cc = t->AddComponent<vehicle::CarController>();
    cc->engineRunning = true;
    cc->semiAutomaticGear = true;
    return t;
}

GameObject* trailer(GameObject* t) {
    GameObject* tr = GameObject::Create("Trailer");
    tr->transform()->setPosition({0, 0.77f + 0.9f + 0.3f, -1.65f - 5.5f});
    auto* rb = tr->AddComponent<Rigidbody>();
    rb->mass = 25000;
    rb->centerOfMass = {0, 0.8f, 0};
    child(tr, "Body", {0, 1.4f, 0})->AddComponent<BoxCollider>()->size = {2.5f, 2.8f, 13.6f};
    GameObject* group = child(tr, "Wheel Colliders");
    for (float x : {-1.0f, 1.0f})
        for (float z : {-3.8f, -5.1f, -6.4f}) wheel(group, "W", {x, -1.22f, z}, 0.5f, false, false);
    auto* joint = tr->AddComponent<ConfigurableJoint>();
    joint->anchor = {0, -0.3f, 5.5f};
    joint->xMotion = joint->yMotion = joint->zMotion = JointMotion::Locked;
    joint->angularXMotion = joint->angularYMotion = joint->angularZMotion = JointMotion::Limited;
    joint->lowAngularXLimit = -12;
    joint->highAngularXLimit = 12;
    joint->angularYLimit = 85;
    joint->angularZLimit = 3;
    joint->setConnectedBody(t->GetComponent<Rigidbody>());
    joint->connectedAnchor = {0, 0.9f, -1.65f};
    auto* trailer = tr->AddComponent<vehicle::Trailer>();
    trailer->connected = true;
    trailer->SetVehicle(t->GetComponent<vehicle::CarController>());
    return tr;
}

struct Scene {
    Runtime rt;
    std::vector<Rigidbody*> traffic;
    vehicle::CarController* controller = nullptr;

    Scene() {
        Debug::setPrinting(false);
        GameObject* road = GameObject::Create("Road");
        road->transform()->setPosition({0, -0.5f, 0});
        road->AddComponent<BoxCollider>()->size = {20000, 1, 20000};
        GameObject* t = truck();
        trailer(t);
        controller = t->GetComponent<vehicle::CarController>();
        for (int i = 0; i < 50; ++i) {
            // Five lanes beside the truck's, ten cars each.
            GameObject* car = GameObject::Create("Traffic");
            car->transform()->setPosition({6.0f + 4.0f * static_cast<float>(i % 5), 0.76f, 12.0f * static_cast<float>(i / 5)});
            car->AddComponent<BoxCollider>()->size = {1.8f, 1.5f, 4.5f};
            auto* rb = car->AddComponent<Rigidbody>();
            rb->mass = 1300;
            traffic.push_back(rb);
        }
        rt.StepFrames(100, 0.02f);
        controller->throttleInput = 0.5f;
        rt.StepFrames(200, 0.02f);
    }
    // The traffic's drivers keep their cars going.
    void drive() {
        for (Rigidbody* rb : traffic) rb->velocity.z = 15;
    }
};

void PhysicsStepWithRigAndTraffic(benchmark::State& state) {
    Scene scene;
    PhysicsWorld& world = PhysicsWorld::get();
    for (auto _ : state) {
        scene.drive();
        world.fixedStep(0.02f);
    }
}
BENCHMARK(PhysicsStepWithRigAndTraffic)->Unit(benchmark::kMicrosecond);

// The same with the whole frame around it: the controllers' fixed updates and the rest.
void FrameWithRigAndTraffic(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        scene.drive();
        scene.rt.Step(0.02f);
    }
    state.counters["truck_kmh"] = scene.controller->speed;
}
BENCHMARK(FrameWithRigAndTraffic)->Unit(benchmark::kMicrosecond);

}  // namespace
