// The cab's sway on its suspension.
#include "tests/packages/vehicle/rig_fixture.h"

using namespace vehicle_test;

namespace {
class CabSway : public RigTest {};
}  // namespace

// The throttle runs for 8 s first, because braking needs speed to pitch the cab. The dip is read
// twice, from the component's own figure and from the cab's transform, so a sway that is computed
// but not applied fails.
TEST_F(CabSway, TheCabDipsUnderBrakingAndSettlesBack) {
    road();
    GameObject* t = truck();
    auto* cc = t->GetComponent<CarController>();
    auto* chassis = t->GetComponentInChildren<vehicle::Chassis>();
    Transform* cab = t->transform()->Find("Chassis/Head");
    cc->throttleInput = 1;
    steps(400);
    cc->throttleInput = 0;
    cc->brakeInput = 1;
    steps(20);
    EXPECT_GT(chassis->sway().x, 1.0f) << "nose down";
    // Euler angles may read 0 to 360, so DeltaAngle makes them signed: a cab tipped one degree
    // back reads 359, becomes -1 and fails.
    EXPECT_GT(Mathf::DeltaAngle(0, cab->localEulerAngles().x), 1.0f);
    steps(400);
    EXPECT_LT(std::fabs(chassis->sway().x), 0.05f);
    EXPECT_LT(Quaternion::Angle(cab->localRotation(), Quaternion::identity()), 0.1f);
}

TEST_F(CabSway, ATurnSetByAnotherScriptBecomesTheCabsRest) {
    road();
    GameObject* t = truck();
    Transform* cab = t->transform()->Find("Chassis/Head");
    steps(5);
    // Some models' cabs are turned on import; the rescue puts it back that way.
    cab->setLocalRotation(Quaternion::Euler(-90, 0, 0));
    // A chassis that kept its first rest pose would pull the cab back to identity, 90 degrees
    // away.
    steps(50);
    EXPECT_LT(Quaternion::Angle(cab->localRotation(), Quaternion::Euler(-90, 0, 0)), 0.1f);
}

TEST_F(CabSway, ADisplayCopyWithoutABodyStaysStill) {
    GameObject* model = GameObject::Create("Chassis");
    model->AddComponent<vehicle::Chassis>();
    GameObject* head = GameObject::Create("Head");
    head->transform()->SetParent(model->transform(), false);
    model->transform()->setPosition({0, 0, 10});
    steps(10);
    EXPECT_EQ(head->transform()->localRotation(), Quaternion::identity());
    // The extra step lets the removal take effect before errors are counted.
    Destroy(model->GetComponent<vehicle::Chassis>());
    steps(1);
    EXPECT_EQ(errors(), 0);
}
