// The driving scene's start-up, fade-in and save, on the game's own "Main" scene.
#include <gtest/gtest.h>

#include "engine/app/application.h"
#include "engine/app/scene_manager.h"
#include "engine/core/scene.h"
#include "engine/physics/rigidbody.h"
#include "engine/time/datetime.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/persistence/prefs.h"
#include "game/scene/init.h"
#include "packages/sky/sky_controller.h"
#include "packages/traffic/traffic_spawner.h"
#include "tests/support/content_scene.h"
#include "tests/support/fixture.h"

namespace {

using namespace engine;
using game::Init;
using game::Prefs;

// A quarter past eight, so a stored noon can only come from start-up's own choice and not from the
// clock it reads.
const DateTime Morning = DateTime::Make(2026, 12, 23, 8, 15);

// Pins the clock and the platform in the constructor, before a scene exists, and leaves the
// loading to start(). Stored preferences steer start-up, so a test writes them first and calls
// start() afterwards.
class DrivingScene : public testing_support::EngineTest {
protected:
    DrivingScene() {
        DateTime::setNowProvider([] { return Morning; });
        Application::setPlatform(RuntimePlatform::Android);
    }
    // The provider is set through a static call, so it is taken back here and the pinned morning
    // does not outlive the test.
    ~DrivingScene() override { DateTime::setNowProvider(nullptr); }

    // Loads "Main" and runs its first frame: both start-up stages.
    void start() {
        // LoadContentScene returns an error text, and an empty one means the scene loaded. A
        // failed ASSERT leaves only this helper; the test that called it runs on.
        ASSERT_EQ(testing_support::LoadContentScene("Main"), "");
        Runtime::current()->StepFrames(1);
        ASSERT_EQ(errors(), 0);
    }
    // Looked up afresh on each call, so the helpers also serve the tests that load the scene again
    // in a second Runtime.
    static Init* init() { return Scene::FindWithTag("MainCamera")->GetComponent<Init>(); }
    static GameObject* truck() { return Scene::Find("Truck/" + Prefs::CurrentTruck.get()); }
    // Compares the place on the ground only and ignores the height at which the truck comes to
    // rest.
    static float distanceXZ(Vector3 a, Vector3 b) { return Vector2::Distance({a.x, a.z}, {b.x, b.z}); }
};

// Sets no preferences, so the defaults of a new installation apply; start-up itself must clear
// FirstRun.
TEST_F(DrivingScene, ANewInstallationStartsWithTheStarterTruckAtTheSpawnPointAtNoonOfToday) {
    start();
    ASSERT_NE(truck(), nullptr);
    EXPECT_EQ(truck()->name(), "Renault");
    EXPECT_LT(distanceXZ(truck()->transform()->position(), Scene::FindWithTag("SpawnPoint")->transform()->position()),
              0.05f);
    EXPECT_TRUE(Prefs::GetTruckBought("Renault"));
    EXPECT_TRUE(Prefs::GetTruckBought("CurtainSide"));
    EXPECT_FALSE(Prefs::FirstRun);
    auto* welcome = Scene::Find("UI/Tutorial(Clone)/Start/Page1/Shadow/Welcome");
    ASSERT_NE(welcome, nullptr);
    EXPECT_EQ(welcome->GetComponent<Text>()->text, "欢迎 玩家");

    // The stored time has to be exactly noon of the pinned day, while the sky has already run for
    // a frame and gets 60 seconds of tolerance.
    const std::int64_t noon = DateTime::Make(2026, 12, 23, 12).ticks;
    EXPECT_EQ(Prefs::Time.get(), noon);
    auto* sky = Scene::FindObjectOfType<sky::SkyController>();
    EXPECT_NEAR(static_cast<double>(sky->ticks() - noon), 0, 60.0 * DateTime::TicksPerSecond);  // one frame of sky time
    // Traffic follows the truck.
    EXPECT_NE(truck()->transform()->Find("TrafficSpawner"), nullptr);
}

// The stored evening differs from both the pinned morning and noon, so a clock that start-up reset
// either way would show.
TEST_F(DrivingScene, ASecondStartNeitherGreetsAgainNorMovesTheClock) {
    Prefs::FirstRun = false;
    Prefs::Time = DateTime::Make(2026, 12, 20, 21).ticks;
    start();
    EXPECT_EQ(Scene::Find("UI/Tutorial(Clone)"), nullptr);
    EXPECT_EQ(Prefs::Time.get(), DateTime::Make(2026, 12, 20, 21).ticks);
}

// A zero vector stands for "nothing saved". The rotation is stored in both cases, so the second
// also shows that it is ignored along with the position: yaw 90 is expected at (1200, 1, 3800),
// yaw 0 at the spawn point.
TEST_F(DrivingScene, ASavedPositionRestoresTheTruckAndTheOriginCountsAsNone) {
    struct Case {
        Vector3 saved;
        bool atSaved;
    };
    for (const Case c : {Case{{1200, 1, 3800}, true}, Case{{0, 0, 0}, false}}) {
        Runtime fresh;
        Prefs::LastPosition = c.saved;
        Prefs::LastRotation = Quaternion::Euler(0, 90, 0);
        start();
        const Vector3 expected = c.atSaved ? c.saved : Scene::FindWithTag("SpawnPoint")->transform()->position();
        EXPECT_LT(distanceXZ(truck()->transform()->position(), expected), 0.05f) << c.saved.x;
        EXPECT_NEAR(truck()->transform()->eulerAngles().y, c.atSaved ? 90 : 0, 0.5f) << c.saved.x;
    }
}

// The trailer rotation is preset to 33 degrees, which differs from the truck's 45, so a save that
// wrote it without a trailer would be noticed.
TEST_F(DrivingScene, SaveGameWritesPlaceTimeRouteAndFuelAndLeavesTheTrailerRotationAloneWithoutATrailer) {
    start();
    const Quaternion earlier = Quaternion::Euler(0, 33, 0);
    Prefs::LastTrailerRotation = earlier;
    // Kinematic, so simulated forces do not shift the truck from the pose the save is compared
    // with.
    truck()->GetComponent<Rigidbody>()->isKinematic = true;
    truck()->transform()->SetPositionAndRotation({1300, 0.8f, 3900}, Quaternion::Euler(0, 45, 0));
    Scene::Find("UI/DashBoard/Fuel/Radial")->GetComponent<Image>()->setFillAmount(0.4f);
    init()->navperc = {{"BerlinExit(Clone)", true, 812.4f}, {"Road1(Clone)", false, 5230.77f}};

    init()->SaveGame();

    EXPECT_LT(Vector3::Distance(Prefs::LastPosition, {1300, 0.8f, 3900}), 0.001f);
    EXPECT_NEAR(Quaternion::Angle(Prefs::LastRotation, Quaternion::Euler(0, 45, 0)), 0, 0.01f);
    EXPECT_EQ(Prefs::Time.get(), Scene::FindObjectOfType<sky::SkyController>()->ticks());
    EXPECT_FLOAT_EQ(Prefs::Fuel, 0.4f);
    // One record per piece as name, True or False, and length, parted by colons. Each record ends
    // with a bar, the last one included.
    EXPECT_EQ(Prefs::NavPercentage.get(), "BerlinExit(Clone):True:812.4|Road1(Clone):False:5230.77|");
    EXPECT_NEAR(Quaternion::Angle(Prefs::LastTrailerRotation, earlier), 0, 0.01f);
}

TEST_F(DrivingScene, PausingAndQuittingSave) {
    start();
    rt.SendApplicationPause(true);
    EXPECT_NE(Prefs::LastPosition.get(), Vector3::zero());
    // Reset between the two events, so the second check proves the save on quitting and not the
    // one left by the pause.
    Prefs::LastPosition = Vector3::zero();
    rt.Quit();
    EXPECT_NE(Prefs::LastPosition.get(), Vector3::zero());
}

TEST_F(DrivingScene, AJobWhoseTrailerCannotSpawnIsDroppedAndStartUpGoesOn) {
    struct Case {
        const char* trailer;
        int jobAfter;
    };
    // Job 7 falls back to 0, no job, when its trailer does not exist, and stays 7 when it does.
    // isMapSet must hold in both cases, as the sign that start-up carried on.
    for (const Case c : {Case{"NoSuchTrailer", 0}, Case{"CurtainSide", 7}}) {
        Runtime fresh;
        Prefs::Job::JobID = 7;
        Prefs::Job::Name = c.trailer;
        Prefs::Job::From = std::string("Berlin");
        std::string error;
        // Loads by hand because start() insists on zero logged errors, a demand this test does not
        // make.
        auto scenes = ContentScenes::Open(error);
        SceneManager::setSource(scenes);
        ASSERT_TRUE(SceneManager::LoadSceneNow(scenes->indexOf("Main")));
        fresh.StepFrames(1);
        EXPECT_EQ(Prefs::Job::JobID.get(), c.jobAfter) << c.trailer;
        EXPECT_TRUE(init()->isMapSet) << c.trailer;
    }
}

TEST_F(DrivingScene, TheSceneFadesInFromBlackAndDropsTheOverlay) {
    start();
    Init* controller = init();
    EXPECT_TRUE(controller->isMapSet);
    ASSERT_TRUE(controller->Transition);
    const float before = controller->clor;
    // A step of 0.1 s takes a tenth of the remaining opacity. At that rate the 60 further steps
    // leave about 0.0018 of it, never exactly zero, so the overlay has to go at a small remainder.
    step(1, 0.1f);
    EXPECT_NEAR(controller->clor, before * 0.9f, 1e-5f);
    EXPECT_NEAR(controller->Transition->GetComponent<Image>()->color.a, controller->clor, 1e-6f);
    step(60, 0.1f);
    EXPECT_TRUE(controller->isLoaded);
    EXPECT_EQ(Scene::Find("UI/Transition"), nullptr);
}

TEST_F(DrivingScene, StartUpSwitchesTheMapOffBesideTheTruckAndOpensTheAdHolder) {
    start();
    step(2);  // the load triggers around the truck report on the physics steps
    // Scene::Find passes over inactive objects, so null here means switched off: the truck stands
    // at Berlin, and Munich and its road are far away.
    EXPECT_NE(Scene::Find("Map/Cities/Berlin"), nullptr);
    EXPECT_EQ(Scene::Find("Map/Cities/Munich"), nullptr);
    EXPECT_EQ(Scene::Find("Map/MunichToMilan"), nullptr);
    EXPECT_NE(Scene::Find("Assets/Ads/RewardedVideo"), nullptr);
    // The spawner rides on the truck and fills the roads near it.
    auto* spawner = truck()->GetComponentInChildren<traffic::TrafficSpawner>();
    ASSERT_NE(spawner, nullptr);
    step(120);
    EXPECT_GT(spawner->carsOnRoad(), 0);
    EXPECT_EQ(errors(), 0);
}

// Both the live records and the stored text must be emptied. SaveGame builds the text from the
// records, so any left behind would return with the next save.
TEST_F(DrivingScene, FinishJobRemovesTheRoute) {
    start();
    Init* controller = init();
    controller->navperc = {{"Road1(Clone)", false, 10}};
    controller->_navYuzde = 40;
    controller->KMLeft->SetText("12 KM");
    controller->NavPercImage->gameObject()->SetActive(true);
    Prefs::NavPercentage = "Road1(Clone):False:10|";
    controller->FinishJob();
    EXPECT_TRUE(controller->navperc.empty());
    EXPECT_EQ(Prefs::NavPercentage.get(), "");
    EXPECT_EQ(controller->KMLeft->text, "");
    EXPECT_EQ(controller->_navYuzde, 0);
    EXPECT_FALSE(controller->NavPercImage->gameObject()->activeSelf());
}

}  // namespace
