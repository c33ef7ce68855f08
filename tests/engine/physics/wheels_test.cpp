// Raycast wheels: a light four-wheeled cart on its springs.
#include "engine/physics/physics.h"
#include "engine/physics/wheel_collider.h"
#include "tests/engine/physics/physics_scene.h"

using namespace physics_test;

namespace {
class Wheels : public PhysicsTest {
protected:
    // 1 t cart, wheels 0.4 m radius on 0.3 m of travel, springs for 1.5 Hz.
    GameObject* cart(Vector3 at) {
        GameObject* c = box("Cart", at, {1.8f, 0.4f, 3.5f}, 1000);
        c->GetComponent<Rigidbody>()->centerOfMass = {0, -0.2f, 0};
        // From k = m ω² for the quarter of the cart on each wheel: 250 kg × (2π × 1.5)² ≈ 22,200
        // N/m.
        float k = 1000.0f / 4.0f * std::pow(2 * Mathf::PI * 1.5f, 2.0f);
        // The inner loop runs over z, so the wheels are stored left rear, left front, right rear,
        // right front. Tests pick wheels by these indices.
        for (float x : {-0.8f, 0.8f})
            for (float z : {-1.3f, 1.3f}) {
                GameObject* w = GameObject::Create("Wheel");
                w->transform()->SetParent(c->transform(), false);
                w->transform()->setLocalPosition({x, -0.2f, z});
                auto* wc = w->AddComponent<WheelCollider>();
                wc->radius = 0.4f;
                wc->spring = k;
                // 0.35 of critical damping, about 1,650 N·s/m, so the cart settles after a few
                // swings.
                wc->damper = 2 * 0.35f * std::sqrt(k * 250.0f);
                wheels.push_back(wc);
            }
        return c;
    }
    std::vector<WheelCollider*> wheels;
};
}  // namespace

TEST_F(Wheels, ACartSettlesOnItsSpringsWithTheExpectedSag) {
    ground();
    GameObject* c = cart({0, 1.2f, 0});
    steps(200);
    // Sag = g / ω² ≈ 0.11 m below full extension: axle at 0.4, body floor 0.2 above it.
    float extended = 0.4f + 0.3f + 0.2f;
    // With ω² ≈ 88.8 the sag is 0.11 m, which puts the body's centre at about 0.79 m.
    EXPECT_NEAR(c->transform()->position().y, extended - 9.81f / std::pow(2 * Mathf::PI * 1.5f, 2.0f), 0.02f);
    for (auto* w : wheels) {
        EXPECT_TRUE(w->isGrounded());
        WheelHit hit;
        ASSERT_TRUE(w->GetGroundHit(hit));
        // Each wheel carries a quarter of the weight, about 2,450 N.
        EXPECT_NEAR(hit.force, 1000 * 9.81f / 4, 150);
        EXPECT_EQ(hit.collider->gameObject()->name(), "Ground");
        Vector3 p;
        Quaternion q;
        w->GetWorldPose(p, q);
        // The axle stands one radius above the ground, however far the spring is pressed in.
        EXPECT_NEAR(p.y, 0.4f, 0.02f);
    }
}

TEST_F(Wheels, DriveMovesTheCartAndBrakesHoldItStill) {
    ground();
    GameObject* c = cart({0, 1.0f, 0});
    steps(50);
    for (int i = 0; i < 100; ++i) {
        // 300 N·m at 0.4 m is 750 N a wheel, or about 3 m/s² for the cart, giving up to 6 m/s in 2
        // s.
        for (auto* w : wheels) w->motorTorque = 300;
        steps(1);
    }
    auto* rb = c->GetComponent<Rigidbody>();
    EXPECT_GT(rb->velocity.z, 3.0f);
    EXPECT_GT(wheels[0]->rpm(), 60.0f);
    for (auto* w : wheels) {
        // The drive torque has to be cleared, or it would go on working against the brakes.
        w->motorTorque = 0;
        w->brakeTorque = 3000;
    }
    steps(150);
    // Taken only after 3 s of braking, so that the stopping distance does not count as creep.
    float z = c->transform()->position().z;
    steps(100);
    EXPECT_NEAR(c->transform()->position().z, z, 0.002f) << "no creep under full brakes";
}

TEST_F(Wheels, SteeringTurnsTheCartRight) {
    ground();
    GameObject* c = cart({0, 1.0f, 0});
    steps(50);
    for (int i = 0; i < 150; ++i) {
        for (auto* w : wheels) w->motorTorque = 200;
        wheels[1]->steerAngle = wheels[3]->steerAngle = 20;  // the front pair
        steps(1);
    }
    EXPECT_GT(c->transform()->position().x, 1.0f);
    // Wrapped to a signed angle, so that a slight left turn reads as -10 and not as 350, which
    // would pass.
    float yaw = Mathf::DeltaAngle(0, c->transform()->eulerAngles().y);
    EXPECT_GT(yaw, 10.0f);
}

TEST_F(Wheels, WheelRaysPassThroughTriggerVolumes) {
    ground();
    // The zone fills the height from 0 to 1 m, so the wheels are inside it from the start. The
    // cart must still settle at the same height as without it.
    trigger("Zone", {0, 0.5f, 0}, {10, 1, 10});
    GameObject* c = cart({0, 1.0f, 0});
    steps(150);
    EXPECT_NEAR(c->transform()->position().y, 0.9f - 0.11f, 0.03f);
    WheelHit hit;
    ASSERT_TRUE(wheels[0]->GetGroundHit(hit));
    EXPECT_EQ(hit.collider->gameObject()->name(), "Ground");
}
