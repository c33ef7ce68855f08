// The camera rig on the main camera: its three modes and the game's orbit mode.
#include "packages/vehicle/camera_rig.h"
#include "tests/packages/vehicle/rig_fixture.h"

using namespace vehicle_test;
using vehicle::CameraMode;
using vehicle::CameraRig;

namespace {
// Stands in for the game's orbit camera: a component that is a camera mode.
class RecordingOrbit : public Component, public CameraMode {
public:
    // Tests compare this whole list, so order and repeats both count. UpdateCamera stays out of
    // it, otherwise the list would grow with the number of frames stepped.
    std::vector<std::string> calls;
    Transform* lastTarget = nullptr;
    void Initialize(CameraRig*) override { calls.push_back("Initialize"); }
    void Enable() override { calls.push_back("Enable"); }
    void Reset() override { calls.push_back("Reset"); }
    void UpdateCamera(Transform* camera, Transform* target, Vector3, float) override {
        lastTarget = target;
        // The offset is along world axes and ignores the truck's heading, so the expected camera z
        // is simply the truck's z minus 15.
        camera->setPosition(target->position() + Vector3{0, 5, -15});
    }
    void Disable() override { calls.push_back("Disable"); }
};

class Camera : public RigTest {
protected:
    // The orbit component is already on the camera object when the rig is added. The rig is given
    // no target here, so it has to find the truck itself.
    void SetUp() override {
        road();
        t = truck({0, 0.8f, 0});
        cam = GameObject::Create("Main Camera");
        cam->setTag("MainCamera");
        orbit = cam->AddComponent<RecordingOrbit>();
        rig = cam->AddComponent<CameraRig>();
        steps(2);
    }
    GameObject* t = nullptr;
    GameObject* cam = nullptr;
    RecordingOrbit* orbit = nullptr;
    CameraRig* rig = nullptr;
};
}  // namespace

TEST_F(Camera, TheGamesOrbitModeIsFoundAndDrivenEveryFrame) {
    EXPECT_EQ(rig->mouseOrbit(), orbit);
    EXPECT_EQ(rig->cameraMode(), CameraRig::Orbit);
    // Two frames have run, yet each call appears once: a mode is set up on entry, not on every
    // frame.
    EXPECT_EQ(orbit->calls, (std::vector<std::string>{"Initialize", "Enable"}));
    EXPECT_EQ(orbit->lastTarget, t->transform()) << "the player's truck is found";
    EXPECT_NEAR(cam->transform()->position().z, t->transform()->position().z - 15, 0.01f);
    rig->ResetCamera();
    rig->setEnabled(false);
    EXPECT_EQ(orbit->calls, (std::vector<std::string>{"Initialize", "Enable", "Reset", "Disable"}));
}

TEST_F(Camera, NextModeCyclesThroughTheThreeModesAndWraps) {
    EXPECT_EQ(rig->modeCount(), 3);
    EXPECT_EQ(rig->NextMode(), CameraRig::LookAt);
    // Checked before any frame is stepped, so the old mode must be switched off within NextMode
    // itself.
    EXPECT_EQ(orbit->calls.back(), "Disable");
    steps(1);
    Vector3 toTruck = t->transform()->position() - cam->transform()->position();
    // A dot product of 0.7 between unit vectors allows about 45 degrees between them.
    EXPECT_GT(Vector3::Dot(cam->transform()->forward(), toTruck.normalized()), 0.7f) << "the truck in view";
    EXPECT_GT(Vector3::Dot(cam->transform()->forward(), t->transform()->forward()), 0.7f) << "looking up the road";
    EXPECT_GT(cam->transform()->position().y, t->transform()->position().y + 5) << "from high behind";
    EXPECT_FALSE(t->GetComponent<CarController>()->cameraInside);

    EXPECT_EQ(rig->NextMode(), CameraRig::Attached);
    steps(1);
    EXPECT_TRUE(t->GetComponent<CarController>()->cameraInside);
    Transform* cab = t->transform()->Find("Chassis/Head");
    // The offset is in the space of the head transform, so TransformPoint carries it along with
    // the cab's position and rotation.
    EXPECT_LT(Vector3::Distance(cam->transform()->position(), cab->TransformPoint(rig->cabOffset)), 0.01f)
        << "in the cab";

    EXPECT_EQ(rig->NextMode(), CameraRig::Orbit);
    steps(1);
    EXPECT_FALSE(t->GetComponent<CarController>()->cameraInside);
    // Coming back to orbit runs Initialize again before Enable, so a game's orbit mode must cope
    // with being initialized more than once.
    EXPECT_EQ(orbit->calls, (std::vector<std::string>{"Initialize", "Enable", "Disable", "Initialize", "Enable"}));
}

TEST_F(Camera, WithoutTheGamesOrbitTheRigChasesTheTruckItself) {
    // The frame after this lets the removal take effect and the rig put its own mode in place,
    // which must be a different object from the destroyed one.
    Destroy(orbit);
    steps(1);
    ASSERT_NE(rig->mouseOrbit(), nullptr);
    EXPECT_NE(rig->mouseOrbit(), static_cast<CameraMode*>(orbit));
    steps(2);
    Vector3 behind = t->transform()->position() - cam->transform()->position();
    // This is the straight-line distance, height included, with 2 m of slack either way.
    EXPECT_NEAR(behind.magnitude(), rig->distance, 2.0f);
    EXPECT_GT(behind.z, 0.0f) << "behind the truck";
}
