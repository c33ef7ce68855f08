// The mirrors and the cab's navigation screen draw at their own rates of game time.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/gameobject.h"
#include "engine/core/runtime.h"
#include "engine/math/mathf.h"
#include "engine/render/camera.h"
#include "engine/time/time.h"
#include "game/cameras/mirror_camera.h"
#include "game/cameras/navigation_camera.h"
#include "packages/vehicle/car_controller.h"
#include "tests/support/fixture.h"

namespace {

using namespace engine;

class SecondaryCameras : public testing_support::EngineTest {
protected:
    GameObject* truck = GameObject::Create("Volvo(Clone)");
    SecondaryCameras() { truck->AddComponent<vehicle::CarController>(); }

    static Camera* camera(const char* name) {
        auto* cam = GameObject::Create(name)->AddComponent<Camera>();
        cam->setEnabled(false);  // drawn on request only
        return cam;
    }
    // Pictures asked for over the given seconds of frames at the given rate. A wait ends on
    // the first frame past it, so at 60 Hz the screen's 0.087 s become six frames.
    int picturesOver(Camera* cam, float seconds, float hz = 60) {
        cam->takeRenderRequests();
        step(static_cast<int>(seconds * hz + 0.5f), 1 / hz);
        return cam->takeRenderRequests();
    }
};

TEST_F(SecondaryCameras, MirrorsAndTheNavigationScreenDrawAtTheirRatesAndFreezeWithTheClock) {
    Camera* mirror = camera("MirrorL");
    mirror->gameObject()->AddComponent<game::MirrorCamera>();
    Camera* nav = camera("NavCam");
    nav->gameObject()->AddComponent<game::NavigationCamera>();
    step();
    struct Rate {
        Camera* cam;
        float perSecond;
    };
    for (Rate r : {Rate{mirror, 20}, Rate{nav, 1 / 0.0866667f}}) {
        // The truck stands still: the pictures come all the same.
        EXPECT_NEAR(picturesOver(r.cam, 6, 1000), 6 * r.perSecond, 6 * r.perSecond * 0.08f) << r.cam->gameObject()->name();
    }
    Time::setTimeScale(0);  // the in-game menu is open
    EXPECT_EQ(picturesOver(mirror, 2), 0);
    EXPECT_EQ(picturesOver(nav, 2), 0);
    Time::setTimeScale(1);
    EXPECT_GT(picturesOver(mirror, 0.5f), 0);
}

TEST_F(SecondaryCameras, AMirrorSwitchedOffStopsAndSwitchedOnRunsOneRoutine) {
    Camera* mirror = camera("Mirror");
    auto* m = mirror->gameObject()->AddComponent<game::MirrorCamera>();
    step();
    m->setEnabled(false);
    EXPECT_EQ(picturesOver(mirror, 1), 0);
    for (int i = 0; i < 3; ++i) {
        m->setEnabled(false);
        m->setEnabled(true);
    }
    EXPECT_NEAR(picturesOver(mirror, 3), 60, 5) << "one refresh, however often it was switched";
}

TEST_F(SecondaryCameras, TheNavigationScreenLooksDownFromBehindAndFollowsTheHeadingWithALag) {
    truck->transform()->setPosition({100, 0, 200});
    Camera* nav = camera("NavCam");
    auto* n = nav->gameObject()->AddComponent<game::NavigationCamera>();
    step(30);
    Vector3 at = nav->transform()->position();
    EXPECT_NEAR(at.y, 70, 0.01f);
    EXPECT_NEAR(std::hypot(at.x - 100, at.z - 200), 80, 0.5f);
    EXPECT_LT(at.z, 200) << "behind the truck";
    Vector3 toTruck = (truck->transform()->position() - at).normalized();
    EXPECT_GT(Vector3::Dot(nav->transform()->forward(), toTruck), 0.999f);

    truck->transform()->setEulerAngles({0, 90, 0});
    step(6);  // one picture later the heading has only begun to turn
    EXPECT_GT(n->currentRotationAngle, 0.5f);
    EXPECT_LT(n->currentRotationAngle, 60);
    step(600);
    EXPECT_NEAR(n->currentRotationAngle, 90, 1);
    EXPECT_LT(nav->transform()->position().x, 100) << "behind a truck heading east";
}

TEST_F(SecondaryCameras, TheNavigationScreenFollowsTheNewTruckAfterASwap) {
    Camera* nav = camera("NavCam");
    nav->gameObject()->AddComponent<game::NavigationCamera>();
    step(10);
    Destroy(truck);
    step(2);
    GameObject* next = GameObject::Create("Scania(Clone)");
    next->AddComponent<vehicle::CarController>();
    next->transform()->setPosition({500, 0, 0});
    step(12);
    EXPECT_NEAR(nav->transform()->position().x, 500, 81);
    EXPECT_EQ(errors(), 0);
}

}  // namespace
