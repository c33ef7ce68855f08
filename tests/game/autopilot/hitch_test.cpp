// The autopilot's driver backs a truck under the trailer waiting at the depot, on the game's
// own content, with the cockpit's wheel and pedals, until the hitch button shows.
#include <gtest/gtest.h>

#include "engine/app/application.h"
#include "engine/core/scene.h"
#include "engine/time/time.h"
#include "game/autopilot/driver.h"
#include "game/autopilot/targets.h"
#include "game/cockpit/scene_paths.h"
#include "game/persistence/prefs.h"
#include "game/scene/init.h"
#include "packages/vehicle/car_controller.h"
#include "packages/vehicle/settings.h"
#include "tests/support/content_scene.h"
#include "tests/support/fixture.h"

namespace {

using namespace engine;
using game::Prefs;
using namespace game::autopilot;

// The vehicle settings are static, so they are reset before and after the test to keep changes
// from carrying over.
class BackingUnder : public testing_support::EngineTest {
protected:
    BackingUnder() {
        vehicle::Settings::Reset();
        Application::setPlatform(RuntimePlatform::Android);
    }
    ~BackingUnder() override { vehicle::Settings::Reset(); }
};

TEST_F(BackingUnder, TheHitchButtonShowsWhenATruckBacksInLineUnderTheTrailer) {
    ASSERT_EQ(testing_support::LoadContentScene("Main"), "");
    Time::setFixedDeltaTime(0.02f);
    Prefs::FirstRun = false;
    step(5, 0.02f);
    // SpawnTrailer takes no arguments, so the job is written to the prefs before it is called.
    Prefs::Job::JobID = 1;
    Prefs::Job::Name = std::string("CurtainSide");
    Prefs::Job::From = std::string("Berlin");
    Prefs::Job::To = std::string("Leipzig");
    auto* init = Scene::FindWithTag("MainCamera")->GetComponent<game::Init>();
    init->SpawnTrailer();
    step(5, 0.02f);
    Coupling trailer;
    ASSERT_TRUE(TrailerCoupling(trailer));

    Driver driver;
    ASSERT_TRUE(driver.hands.bind());
    vehicle::CarController* cc = driver.hands.truck();
    ASSERT_NE(cc, nullptr);
    // The button is pressed only if the engine is off.
    if (!cc->engineRunning) game::SceneComponent<game::DashboardButtons>("UI/DashBoard")->OnClick("StartEngine");
    // In line with the trailer, 20 m ahead of it.
    const Quaternion heading = Quaternion::LookRotation(trailer.forward);
    // The last term swaps the coupling point's height for 0.8, so with a level heading the truck
    // starts at y = 0.8.
    cc->transform()->SetPositionAndRotation(trailer.point + trailer.forward * 21.5f + Vector3(0, 0.8f - trailer.point.y, 0),
                                            heading);
    // One second (50 x 0.02) passes before the truck's coupling is read for the path.
    step(50, 0.02f);
    Coupling own;
    ASSERT_TRUE(TruckCoupling(cc->gameObject(), own));
    // The path starts on the trailer's line, as far ahead as the truck's coupling is now, and ends
    // 1 m beyond the trailer's. From 20 m away it is 21 m long.
    driver.follow(Path({trailer.point + trailer.forward * (own.point - trailer.point).magnitude(),
                        trailer.point - trailer.forward * 1.0f}));
    GameObject* hitch = game::SceneObject("UI/Controls/ConnectTrailer");
    ASSERT_NE(hitch, nullptr);
    // At most 3000 steps of 0.02 s, a minute of game time; the loop ends once the button shows.
    for (int i = 0; i < 60 * 50 && !hitch->activeSelf(); ++i) {
        driver.driveBackward(4);
        step(1, 0.02f);
    }
    // The comma expression reads the truck's coupling again, since own still holds the place from
    // before backing.
    EXPECT_TRUE(hitch->activeSelf()) << "backed to "
                                     << (TruckCoupling(cc->gameObject(), own), (own.point - trailer.point).magnitude())
                                     << " m of the kingpin";
}

}  // namespace
