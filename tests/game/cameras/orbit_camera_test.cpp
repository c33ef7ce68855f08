// The chase camera's orbit mode: dragging and pinching on the orbit area, the swing back
// behind the truck, the hitched trailer's distance and the menu's hold.
#include "engine/app/application.h"
#include "engine/input/input_state.h"
#include "game/cameras/camera_mouse_orbit.h"
#include "game/persistence/prefs.h"
#include "packages/vehicle/camera_rig.h"
#include "packages/vehicle/press_area.h"
#include "tests/packages/vehicle/rig_fixture.h"

using namespace vehicle_test;
using game::CameraMouseOrbit;
using game::Prefs;

namespace {

// SetUp stops short of the camera. Each test calls makeCamera() itself, so that preferences or a
// hitched trailer can be in place before the orbit mode starts.
class Orbit : public RigTest {
protected:
    void SetUp() override {
        platform = Application::platform();
        Application::setPlatform(RuntimePlatform::Android);
        road();
        truckObject = truck();
        area = GameObject::Create("OrbitArea")->AddComponent<vehicle::PressArea>();
    }
    // Puts back the platform found in SetUp, so that the change to Android does not outlast the
    // test.
    void TearDown() override { Application::setPlatform(platform); }

    void makeCamera() {
        GameObject* camera = GameObject::Create("Main Camera");
        camera->setTag("MainCamera");
        rig = camera->AddComponent<vehicle::CameraRig>();
        orbit = camera->AddComponent<CameraMouseOrbit>();
        // The area is assigned before the step below, so the orbit mode already has it in that
        // frame.
        orbit->orbitArea = area;
        steps(1);
    }
    Transform* camera() const { return rig->transform(); }
    float cameraGap() const { return Vector3::Distance(camera()->position(), truckObject->transform()->position()); }

    RuntimePlatform platform{};
    GameObject* truckObject = nullptr;
    vehicle::PressArea* area = nullptr;
    vehicle::CameraRig* rig = nullptr;
    CameraMouseOrbit* orbit = nullptr;
};

TEST_F(Orbit, IsTheRigsOrbitMode) {
    makeCamera();
    EXPECT_EQ(rig->mouseOrbit(), orbit);
    EXPECT_EQ(rig->activeMode(), orbit);
}

TEST_F(Orbit, ADragTurnsByItsPixelsTimesTheResolutionDivisor) {
    // Set before the camera is made, so the divisor is in force from the orbit mode's first frame.
    Prefs::Resolution = 1.5f;
    makeCamera();
    auto& input = InputState::current();
    area->pressing = true;
    input.beginTouch(0, {100, 100});
    steps(1);
    input.moveTouch(0, {200, 100});
    steps(1);
    // The turn grows with the divisor: at 1 the same 100 pixels would give 32.5 degrees.
    EXPECT_FLOAT_EQ(orbit->m_orbitX, 100 * 5 * 1.5f * 0.065f);  // 48.75 degrees
    steps(1);
    EXPECT_FLOAT_EQ(orbit->m_orbitX, 48.75f) << "a finger at rest turns nothing";

    area->pressing = false;
    // The finger moves another 100 pixels with the area released; if they counted, the angle would
    // be 97.5.
    input.moveTouch(0, {300, 100});
    steps(1);
    EXPECT_FLOAT_EQ(orbit->m_orbitX, 48.75f) << "only drags on the orbit area count";
}

TEST_F(Orbit, PinchingInMovesTheCameraOutUpToItsLimit) {
    makeCamera();
    auto& input = InputState::current();
    area->pressing = true;
    input.beginTouch(0, {100, 100});
    input.beginTouch(1, {1100, 100});
    steps(1);
    input.moveTouch(0, {125, 100});
    input.moveTouch(1, {1075, 100});
    steps(1);
    // The gap shrinks from 1000 to 950 pixels, and each pixel is worth 0.1 m on top of the resting
    // 10 m.
    EXPECT_FLOAT_EQ(orbit->distance, 15) << "50 pixels closer: 5 m out";
    // Every round closes the gap by another 50 pixels, or 5 m. The limit of 50 m is reached at i =
    // 8, and the last two rounds push against it; unlimited, the distance would end at 60.
    for (int i = 2; i <= 10; ++i) {
        input.moveTouch(0, {100.0f + 25 * i, 100});
        input.moveTouch(1, {1100.0f - 25 * i, 100});
        steps(1);
    }
    EXPECT_FLOAT_EQ(orbit->distance, 50);
}

TEST_F(Orbit, RestsAtItsDistanceAndTwelveMetresFartherBehindATrailerOfFifteen) {
    makeCamera();
    steps(300);
    EXPECT_NEAR(orbit->m_orbitDistance, 10, 0.01f);
    // The gap is the long side of a right triangle: 10 one way and 1.2 the other give about 10.07.
    EXPECT_NEAR(cameraGap(), std::sqrt(10.0f * 10 + 1.2f * 1.2f), 0.05f);

    GameObject* trailer = hitchedTrailer(truckObject);
    // The 12 m expected below belong to a trailer with this value, so the test ends here if the
    // fixture's trailer differs.
    ASSERT_EQ(trailer->GetComponent<Trailer>()->cameraDistance, 15);
    // A trailer on the hitch is not enough: the saved preference must say so too, and SetTrailer()
    // has to be called again after it changes.
    orbit->SetTrailer();
    EXPECT_FALSE(orbit->isTrailerAttached) << "the save does not say it is hitched";
    Prefs::IsTrailerContacted = true;
    orbit->SetTrailer();
    ASSERT_TRUE(orbit->isTrailerAttached);
    steps(300);
    EXPECT_NEAR(orbit->_distance, 12, 0.01f);
    // The resting 10 m and the extra 12 m add up to 22.
    EXPECT_NEAR(orbit->m_orbitDistance, 22, 0.05f);

    orbit->m_orbitX = 90;  // looking at the trailer from the side: no extra distance
    steps(300);
    EXPECT_NEAR(orbit->_distance, 0, 0.01f);
    EXPECT_NEAR(orbit->m_orbitDistance, 10, 0.05f);
}

TEST_F(Orbit, CyclingTheCameraKeepsTheLowestPitchOfTheFirstStart) {
    hitchedTrailer(truckObject);
    // Both the trailer and the preference are in place before makeCamera(), so the first start
    // already takes the trailer into account.
    Prefs::IsTrailerContacted = true;
    makeCamera();
    steps(120);
    const float settled = orbit->minVerticalAngle;
    // The 22 m behind the trailer raise the lowest pitch of -20 by 22 * 0.45 = 9.9 degrees, to
    // about -10.1.
    EXPECT_NEAR(settled, -20 + 22 * 0.45f, 0.5f) << "raised by the distance behind the trailer";
    // One round calls NextMode() once per mode and so ends in the orbit mode again. If each return
    // added the raise anew, ten rounds would lift the limit by up to 99 degrees, far beyond the
    // half degree allowed.
    for (int cycle = 0; cycle < 10; ++cycle) {
        for (int mode = 0; mode < rig->modeCount(); ++mode) {
            rig->NextMode();
            steps(30);
        }
        ASSERT_EQ(rig->cameraMode(), vehicle::CameraRig::Orbit);
    }
    steps(120);
    EXPECT_NEAR(orbit->minVerticalAngle, settled, 0.5f) << "after ten rounds of the camera button";
    // The lowest pitch has to stay below the highest, or no pitch would satisfy both limits.
    EXPECT_LT(orbit->minVerticalAngle, orbit->maxVerticalAngle);
}

TEST_F(Orbit, SwingsBackBehindTheTruckWhenLeftAlone) {
    makeCamera();
    orbit->m_orbitX = 0;
    truckObject->transform()->setRotation(Quaternion::Euler(0, 90, 0));
    steps(400);
    // DeltaAngle takes the shortest way round, so a yaw written as -270 also counts as 90.
    EXPECT_NEAR(Mathf::DeltaAngle(camera()->eulerAngles().y, 90), 0, 1);
    EXPECT_LT(camera()->position().x, truckObject->transform()->position().x - 8) << "behind a truck facing +x";
}

TEST_F(Orbit, WithTheMenuOpenItNeitherFollowsNorOrbits) {
    makeCamera();
    // The camera settles first, because its position is compared exactly at the end.
    steps(100);
    Vector3 at = camera()->position();
    orbit->orbit = false;
    // The truck's turn would draw the camera after it and the drag would orbit it; with the menu's
    // hold on, neither may have an effect over the next 60 frames.
    truckObject->transform()->setRotation(Quaternion::Euler(0, 90, 0));
    area->pressing = true;
    auto& input = InputState::current();
    input.beginTouch(0, {100, 100});
    steps(1);
    input.moveTouch(0, {200, 100});
    steps(60);
    EXPECT_FLOAT_EQ(orbit->m_orbitX, 0);
    EXPECT_EQ(camera()->position(), at);
}

}  // namespace
