// A drive on the game's own "Main" scene, played through the cockpit alone: the engine is
// started from the dashboard, the truck pulls away on held on-screen pedals, cruises, takes
// the job's trailer from the depot on the hitch button and drives on with it.
#include "engine/app/application.h"
#include "engine/app/scene_manager.h"
#include "engine/content/content_scenes.h"
#include "engine/core/scene.h"
#include "engine/physics/configurable_joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/time/time.h"
#include "engine/ui/image.h"
#include "game/cockpit/dashboard_buttons.h"
#include "game/cockpit/rcc_mobile_buttons.h"
#include "game/persistence/prefs.h"
#include "game/scene/init.h"
#include "packages/vehicle/car_controller.h"
#include "packages/vehicle/press_area.h"
#include "packages/vehicle/settings.h"
#include "tests/game/cockpit/main_scene_fixture.h"

namespace {

using namespace engine;
using game::Prefs;

// One continuous drive is played in a single test: each stage starts from the state the previous
// one left, so the order of the steps matters. The base fixture supplies the dashboard, the pedals
// and the truck's controller; the test presses the first two and reads results from the third.
// Waits are counted in frames with an upper limit, so a truck that does not respond ends in a
// failed check, not an endless loop.
class MainSceneDrive : public cockpit_test::MainSceneTest {
protected:
    // Distance between the joint's two anchor points in world space, 0 when the coupling holds
    // exactly. The trailer must carry a ConfigurableJoint.
    static float hitchGap(GameObject* trailer) {
        auto* j = trailer->GetComponent<ConfigurableJoint>();
        return Vector3::Distance(j->worldAnchor(), j->worldConnectedAnchor());
    }
};

TEST_F(MainSceneDrive, StartDriveCruiseHitchAndDriveOn) {
    ASSERT_TRUE(mobile->enabled()) << "the touch controls drive on a phone";
    if (cc->engineRunning) db->OnClick("StartStop");
    ASSERT_FALSE(cc->engineRunning);
    db->OnClick("StartEngine");
    ASSERT_TRUE(cc->engineRunning);

    mobile->gasButton->pressing = true;
    // At most 4000 frames of 0.02 s, or 80 s of game time. until() also returns when the limit
    // runs out, so the check after it decides.
    until([&] { return cc->speed > 62; }, 4000);
    ASSERT_GT(cc->speed, 62) << "pulled away on the held gas pedal";
    db->OnClick("CC");
    ASSERT_TRUE(cc->cruiseControl);
    mobile->gasButton->pressing = false;
    float slowest = cc->speed;
    for (int i = 0; i < 500; ++i) {
        frames(1);
        slowest = std::min(slowest, cc->speed);
    }
    EXPECT_TRUE(cc->cruiseControl);
    EXPECT_GT(slowest, 60) << "ten seconds on the cruise throttle";

    mobile->brakeButton->pressing = true;
    until([&] { return cc->speed < 0.5f; }, 3000);
    EXPECT_FALSE(cc->cruiseControl);
    mobile->brakeButton->pressing = false;
    frames(25);

    Prefs::Job::JobID = 1;
    Prefs::Job::Name = std::string("CurtainSide");
    Prefs::Job::From = std::string("Berlin");
    Prefs::Job::To = std::string("Munich");
    Prefs::Job::Reward = 5000.0f;
    auto* jobBar = Scene::Find("UI/DashBoard/BottomBg")->GetComponent<Image>();
    // No frame has run since the job was written, so the band is still in its state without a job;
    // the five frames further down let it appear.
    EXPECT_FALSE(jobBar->enabled()) << "no job: no empty band across the bottom of the road";
    auto* init = Scene::FindWithTag("MainCamera")->GetComponent<game::Init>();
    init->SpawnTrailer();
    ASSERT_TRUE(init->trailerTransform);
    GameObject* trailer = init->trailerTransform->gameObject();
    EXPECT_TRUE(trailer->GetComponent<Rigidbody>()->isKinematic) << "waiting at the depot";
    frames(5);
    EXPECT_TRUE(jobBar->enabled()) << "the job's line shows on its band";

    db->OnClick("ConnectTrailer");
    EXPECT_TRUE(Prefs::IsTrailerContacted);
    mobile->gasButton->pressing = true;
    until([&] { return cc->speed > 30; }, 4000);
    EXPECT_GT(cc->speed, 30) << "pulling the loaded trailer";
    // Velocity is in m/s and the truck's speed in km/h, hence 3.6: 30 km/h is about 8.33 m/s. A
    // trailer left behind would miss the 2 km/h tolerance.
    EXPECT_NEAR(trailer->GetComponent<Rigidbody>()->velocity.magnitude() * 3.6f, cc->speed, 2.0f);
    EXPECT_LT(hitchGap(trailer), 0.02f);
    EXPECT_EQ(errors(), 0);
}

}  // namespace
