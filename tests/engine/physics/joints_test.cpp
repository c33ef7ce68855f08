// A configurable joint as a coupling: locked anchors, limited turning, relinking.
#include "engine/physics/configurable_joint.h"
#include "tests/engine/physics/physics_scene.h"

using namespace physics_test;

namespace {
// The joint sits on the towed body and SetUp leaves it unconnected. Each test first changes the
// limits or poses it needs and then calls setConnectedBody, since coupling is the moment that
// fixes the rest pose.
class Joints : public PhysicsTest {
protected:
    // Two bars in space, tail to nose, 1 m apart at the coupling point.
    void SetUp() override {
        lead = box("Lead", {0, 5, 0}, {1, 1, 2}, 100);
        lead->GetComponent<Rigidbody>()->useGravity = false;
        tow = box("Tow", {0, 5, -3}, {1, 1, 2}, 100);
        tow->GetComponent<Rigidbody>()->useGravity = false;
        joint = tow->AddComponent<ConfigurableJoint>();
        // Each anchor is in its own body's space. The tow's is at z = -3 + 1.5 and the lead's at 0
        // - 1.5, so both fall on z = -1.5, midway between the bars, and coupling causes no jolt.
        joint->anchor = {0, 0, 1.5f};
        joint->connectedAnchor = {0, 0, -1.5f};
        joint->xMotion = joint->yMotion = joint->zMotion = JointMotion::Locked;
        joint->angularXMotion = joint->angularZMotion = JointMotion::Locked;
        joint->angularYMotion = JointMotion::Limited;
        joint->angularYLimit = 45;
    }
    float gap() const { return Vector3::Distance(joint->worldAnchor(), joint->worldConnectedAnchor()); }
    // Signed and wrapped: from 350 to 10 degrees gives 20, not -340.
    float yawBetween() const {
        return Mathf::DeltaAngle(lead->transform()->eulerAngles().y, tow->transform()->eulerAngles().y);
    }
    GameObject* lead = nullptr;
    GameObject* tow = nullptr;
    ConfigurableJoint* joint = nullptr;
};
}  // namespace

TEST_F(Joints, ALockedCouplingDragsTheTowedBodyAlong) {
    joint->setConnectedBody(lead->GetComponent<Rigidbody>());
    for (int i = 0; i < 100; ++i) {
        // 2000 N on 200 kg coupled together is about 10 m/s², or some 20 m/s after these 2 s, so 5
        // m/s is a loose lower bound.
        lead->GetComponent<Rigidbody>()->AddForce({0, 0, 2000});
        steps(1);
        EXPECT_LT(gap(), 0.01f);
    }
    EXPECT_GT(tow->GetComponent<Rigidbody>()->velocity.z, 5.0f);
    EXPECT_NEAR(tow->GetComponent<Rigidbody>()->velocity.z, lead->GetComponent<Rigidbody>()->velocity.z, 0.05f);
}

TEST_F(Joints, TurningIsStoppedAtTheLimit) {
    joint->setConnectedBody(lead->GetComponent<Rigidbody>());
    lead->GetComponent<Rigidbody>()->angularVelocity = {0, 3, 0};
    lead->GetComponent<Rigidbody>()->angularDrag = 0;
    // Unhindered, 3 rad/s for 1.2 s would be about 206 degrees. The upper bound allows 2 degrees
    // over the limit; the lower one shows that the bars did turn against each other.
    steps(60);
    EXPECT_LT(std::fabs(yawBetween()), 47.0f);
    EXPECT_GT(std::fabs(yawBetween()), 20.0f);
    EXPECT_LT(gap(), 0.02f);
}

TEST_F(Joints, TheRestPoseIsTheRelativeRotationWhenCoupled) {
    tow->transform()->setRotation(Quaternion::Euler(0, 30, 0));
    // The rotation has to be set first, because TransformDirection uses it. Taking the tow's
    // turned arm away from the lead's coupling point makes the two anchors meet.
    tow->transform()->setPosition(lead->transform()->TransformPoint({0, 0, -1.5f}) -
                                  tow->transform()->TransformDirection({0, 0, 1.5f}));
    joint->angularYMotion = JointMotion::Locked;
    joint->setConnectedBody(lead->GetComponent<Rigidbody>());
    lead->GetComponent<Rigidbody>()->angularVelocity = {0, 1, 0};
    steps(50);
    // Shows that the lead really turned; otherwise the 30 degrees below would hold with nothing
    // moving.
    EXPECT_GT(std::fabs(Mathf::DeltaAngle(0, lead->transform()->eulerAngles().y)), 2.0f);
    EXPECT_NEAR(yawBetween(), 30.0f, 0.5f) << "coupled at an angle, it turns along at that angle";
}

TEST_F(Joints, RelinkingMovesTheCouplingAndNullUncouples) {
    joint->setConnectedBody(lead->GetComponent<Rigidbody>());
    steps(5);
    // A second lead standing where the first one is, a little higher.
    GameObject* other = box("Other", lead->transform()->position() + Vector3{0, 2, 0}, {1, 1, 2}, 100);
    other->GetComponent<Rigidbody>()->useGravity = false;
    // The second lead was placed from this position, so the old one may only move aside
    // afterwards. The tow then rises by the same 2 m, so its anchor already meets the new lead's
    // when the joint is relinked.
    lead->transform()->setPosition(lead->transform()->position() + Vector3{5, 0, 0});
    tow->transform()->setPosition(tow->transform()->position() + Vector3{0, 2, 0});
    joint->setConnectedBody(other->GetComponent<Rigidbody>());
    for (int i = 0; i < 50; ++i) {
        other->GetComponent<Rigidbody>()->AddForce({0, 0, 1000});
        steps(1);
        EXPECT_LT(gap(), 0.01f);
    }
    EXPECT_GT(tow->GetComponent<Rigidbody>()->velocity.z, 2.0f);
    EXPECT_NEAR(lead->GetComponent<Rigidbody>()->velocity.z, 0.0f, 1e-4f) << "the old lead is left behind";
    joint->setConnectedBody(nullptr);
    // From here the tow should coast, so any later change of speed would come from a coupling that
    // still pulls.
    float towSpeed = tow->GetComponent<Rigidbody>()->velocity.z;
    for (int i = 0; i < 50; ++i) {
        other->GetComponent<Rigidbody>()->AddForce({0, 0, 1000});
        steps(1);
    }
    EXPECT_NEAR(tow->GetComponent<Rigidbody>()->velocity.z, towSpeed, 1e-3f) << "no longer pulled";
    // The other body gains 10 m/s² for 1 s and so draws about 5 m ahead. The distance is worked
    // out from connectedAnchor directly, as the joint no longer has a body to measure from.
    EXPECT_GT(Vector3::Distance(joint->worldAnchor(), other->transform()->TransformPoint(joint->connectedAnchor)), 1.0f);
}

TEST_F(Joints, ADestroyedConnectedBodyUncouples) {
    joint->setConnectedBody(lead->GetComponent<Rigidbody>());
    steps(5);
    Destroy(lead);
    // One step lets the destruction take effect before the tow is given a speed that a remaining
    // link would disturb.
    steps(1);
    tow->GetComponent<Rigidbody>()->velocity = {1, 0, 0};
    steps(10);
    EXPECT_NEAR(tow->GetComponent<Rigidbody>()->velocity.x, 1.0f, 1e-3f);
    EXPECT_EQ(errors(), 0);
}
