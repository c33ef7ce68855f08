/*
 * Builds a drivable tractor and a hitched semi-trailer directly from engine objects, so vehicle
 * tests can run without loading a scene. road() gives the wheels ground to stand on, truck() makes
 * the tractor, and hitchedTrailer() reads that tractor's pose and connect point to place the
 * trailer and joint the two bodies. Both vehicles get their wheels from the same helper. A test
 * then sets inputs on the CarController, advances with steps(), and reads the outcome through
 * hitchGap() and heading().
 */
#pragma once
// A 7.5 t six-wheeled tractor and a 25 t three-axle semi-trailer built in code, laid out
// like the game's truck and trailer templates, on a flat road.
#include "engine/physics/collider.h"
#include "engine/physics/configurable_joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "packages/vehicle/car_controller.h"
#include "packages/vehicle/chassis.h"
#include "packages/vehicle/settings.h"
#include "packages/vehicle/trailer.h"
#include "packages/vehicle/wheel.h"
#include "tests/support/fixture.h"

namespace vehicle_test {

using namespace engine;
using vehicle::CarController;
using vehicle::Trailer;

class RigTest : public testing_support::EngineTest {
protected:
    // Settings are static, so a value changed by one test would carry into the next without a
    // reset at both ends. The runtime belongs to the base class, so it exists during both resets.
    RigTest() { vehicle::Settings::Reset(); }
    ~RigTest() override { vehicle::Settings::Reset(); }

    // Fixed steps of the default 0.02 s, one a frame.
    void steps(int n, float dt = 0.02f) {
        // With the fixed step equal to the frame time, each frame holds one physics step, so
        // counts convert straight to time: steps(50) is 1 s.
        Time::setFixedDeltaTime(dt);
        step(n, dt);
    }

    static GameObject* child(GameObject* parent, const std::string& name, Vector3 local = {}) {
        GameObject* g = GameObject::Create(name);
        g->transform()->SetParent(parent->transform(), false);
        g->transform()->setLocalPosition(local);
        return g;
    }

    GameObject* road(float length = 2000) {
        GameObject* g = GameObject::Create("Road");
        // The box is 1 m thick and centred at -0.5, which puts its top at y = 0, so every height
        // in the rig reads as height above the road.
        g->transform()->setPosition({0, -0.5f, 0});
        g->AddComponent<BoxCollider>()->size = {length, 1, length};
        return g;
    }

    static void wheel(GameObject* group, GameObject* models, const std::string& name, Vector3 at, float radius,
                      bool steer, bool power) {
        GameObject* g = child(group, name, at);
        auto* wc = g->AddComponent<WheelCollider>();
        wc->radius = radius;
        wc->suspensionDistance = 0.35f;
        auto* w = g->AddComponent<vehicle::Wheel>();
        w->steer = steer;
        w->power = power;
        // Driven wheels also take the handbrake; the trailer passes false for both flags, so its
        // wheels have neither.
        w->handbrake = power;
        child(models, name, at);
    }

    // Root at the frame rails, 0.77 m above the road when settled; facing +z.
    GameObject* truck(Vector3 at = {0, 0.8f, 0}, float yaw = 0) {
        GameObject* t = GameObject::Create("Volvo");
        t->setTag("Player");
        t->transform()->SetPositionAndRotation(at, Quaternion::Euler(0, yaw, 0));
        auto* rb = t->AddComponent<Rigidbody>();
        rb->mass = 7500;
        rb->centerOfMass = {0, 0.4f, 0.5f};
        GameObject* chassis = child(t, "Chassis");
        child(chassis, "Body", {0, 0.9f, 0})->AddComponent<BoxCollider>()->size = {2.5f, 1.2f, 6.0f};
        child(chassis, "Head", {0, 2.3f, 1.9f})->AddComponent<BoxCollider>()->size = {2.5f, 2.2f, 2.2f};
        chassis->AddComponent<vehicle::Chassis>();
        GameObject* group = child(t, "Wheel Colliders");
        GameObject* models = child(t, "Wheel Models");
        wheel(group, models, "FL", {-1.0f, 0, 2.0f}, 0.52f, true, false);
        wheel(group, models, "FR", {1.0f, 0, 2.0f}, 0.52f, true, false);
        wheel(group, models, "RL", {-1.0f, 0, -1.0f}, 0.52f, false, true);
        wheel(group, models, "RR", {1.0f, 0, -1.0f}, 0.52f, false, true);
        wheel(group, models, "RL2", {-1.0f, 0, -2.3f}, 0.52f, false, true);
        wheel(group, models, "RR2", {1.0f, 0, -2.3f}, 0.52f, false, true);
        // Midway between the rear axles at -1.0 and -2.3, so the trailer's weight bears on both
        // alike.
        child(child(t, "Static"), "ConnectPoint", {0, 0.9f, -1.65f});
        auto* cc = t->AddComponent<CarController>();
        cc->engineRunning = true;
        cc->semiAutomaticGear = true;
        return t;
    }

    // A trailer with its kingpin at the truck's fifth wheel, hitched the way the game does it.
    GameObject* hitchedTrailer(GameObject* truckObject) {
        // truckObject must carry a Static/ConnectPoint child, a Rigidbody and a CarController, as
        // truck() builds it; the results of those lookups are used unchecked.
        GameObject* tr = GameObject::Create("CurtainSide");
        tr->setTag("Trailer");
        auto* rb = tr->AddComponent<Rigidbody>();
        rb->mass = 25000;
        rb->centerOfMass = {0, 0.8f, 0};
        child(child(tr, "Chassis"), "Body", {0, 1.4f, 0})->AddComponent<BoxCollider>()->size = {2.5f, 2.8f, 13.6f};
        GameObject* group = child(tr, "Wheel Colliders");
        GameObject* models = child(tr, "Wheel Models");
        const char* sides[] = {"L", "R"};
        const char* axles[] = {"F", "M", "R"};
        float zs[] = {-3.8f, -5.1f, -6.4f};
        // Gives LF, LM, LR at x = -1 and RF, RM, RR at x = 1, front axle to rear.
        for (int s = 0; s < 2; ++s)
            for (int a = 0; a < 3; ++a)
                wheel(group, models, std::string(sides[s]) + axles[a], {s == 0 ? -1.0f : 1.0f, -1.22f, zs[a]}, 0.5f,
                      false, false);
        GameObject* connect = child(child(tr, "Static"), "ConnectPoint", {0, -0.3f, 5.5f});
        auto* joint = tr->AddComponent<ConfigurableJoint>();
        // The anchor is in the trailer's own space; the local position serves because the Static
        // parent sits at the root without an offset. The same holds for connectedAnchor on the
        // truck.
        joint->anchor = connect->transform()->localPosition();
        joint->xMotion = joint->yMotion = joint->zMotion = JointMotion::Locked;
        joint->angularXMotion = joint->angularYMotion = joint->angularZMotion = JointMotion::Limited;
        joint->lowAngularXLimit = -12;
        joint->highAngularXLimit = 12;
        joint->angularYLimit = 85;
        joint->angularZLimit = 3;
        auto* trailer = tr->AddComponent<Trailer>();

        Transform* truckPoint = truckObject->transform()->Find("Static/ConnectPoint");
        Quaternion yaw = Quaternion::Euler(0, truckObject->transform()->eulerAngles().y, 0);
        // Puts the two connect points together before the joint is connected, so its locked axes
        // start with no gap to close. For a truck at (0, 0.8, 0) with no yaw, the point is at (0,
        // 1.7, -1.65) and the trailer root lands at (0, 2.0, -7.15).
        tr->transform()->SetPositionAndRotation(truckPoint->position() - yaw * connect->transform()->localPosition(),
                                                yaw);
        joint->setConnectedBody(truckObject->GetComponent<Rigidbody>());
        joint->connectedAnchor = truckPoint->localPosition();
        trailer->connected = true;
        trailer->SetVehicle(truckObject->GetComponent<CarController>());
        return tr;
    }

    static float hitchGap(GameObject* trailer) {
        auto* j = trailer->GetComponent<ConfigurableJoint>();
        // The joint locks all linear motion, so any distance between the two anchors is solver
        // error or a coupling being pulled apart.
        return Vector3::Distance(j->worldAnchor(), j->worldConnectedAnchor());
    }
    // Wraps the yaw into half a turn either side of zero, so 350 reads as -10 and tests can
    // compare headings across north.
    static float heading(GameObject* g) { return Mathf::DeltaAngle(0, g->transform()->eulerAngles().y); }
};

}  // namespace vehicle_test
