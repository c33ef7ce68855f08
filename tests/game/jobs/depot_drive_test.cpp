// A first job offer played on the game's own driving scene: the truck is driven into the
// Berlin depot on the held gas pedal, the driver answers yes, reads the offer off the
// board's rows and picks the second job.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/app/application.h"
#include "engine/core/scene.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/cockpit/dashboard_buttons.h"
#include "game/cockpit/rcc_mobile_buttons.h"
#include "game/cockpit/scene_paths.h"
#include "game/jobs/job_list.h"
#include "game/persistence/custom.h"
#include "game/persistence/prefs.h"
#include "game/persistence/ts_tools.h"
#include "game/scene/init.h"
#include "engine/physics/rigidbody.h"
#include "packages/vehicle/car_controller.h"
#include "packages/vehicle/press_area.h"
#include "packages/vehicle/settings.h"
#include "game/garage/truck_list.h"
#include "tests/game/jobs/scripted_driver.h"
#include "tests/support/content_scene.h"
#include "tests/support/fixture.h"

namespace {

using namespace engine;
using game::Prefs;

// Runs the Android form of the game, whose on-screen pedals the tests hold down.
class DepotDrive : public testing_support::EngineTest {
protected:
    DepotDrive() {
        // The vehicle settings are shared by the whole process. They are reset here and again in
        // the destructor, so neither an earlier test nor a later one sees the other's changes.
        vehicle::Settings::Reset();
        Application::setPlatform(RuntimePlatform::Android);
    }
    ~DepotDrive() override { vehicle::Settings::Reset(); }
    // One frame lasts as long as the 0.02 s physics step the tests set, so n frames come to about
    // n physics steps and 50 frames to a second.
    void frames(int n) { step(n, 0.02f); }
    static std::string textOf(const GameObject* root, const std::string& path) {
        auto* t = game::ComponentAt<Text>(root, path);
        return t ? t->text : "<none>";
    }
};

TEST_F(DepotDrive, DriveIntoTheBerlinDepotAnswerYesReadTheOfferAndPickTheSecondJob) {
    // Parked on the Berlin plaza 45 m short of the depot's marker, facing it.
    Prefs::LastPosition = Vector3(1320, 0.8f, 4025);
    // No rotation means facing along +z. The marker lies 45 m ahead, at z = 4025 + 45 = 4070,
    // which is the limit checked once the prompt shows.
    Prefs::LastRotation = Quaternion::identity();
    ASSERT_EQ(testing_support::LoadContentScene("Main"), "");
    // Set after the load, so that it holds whatever step the scene started with.
    Time::setFixedDeltaTime(0.02f);
    frames(5);
    auto* db = Scene::Find("UI/DashBoard")->GetComponent<game::DashboardButtons>();
    auto* mobile = Scene::Find("UI/Controls")->GetComponent<game::RCC_MobileButtons>();
    auto* cc = Scene::Find("Truck/Renault")->GetComponent<vehicle::CarController>();
    ASSERT_TRUE(db && mobile && cc);
    EXPECT_EQ(Prefs::CurrentCity.get(), "Berlin") << "the truck stands in Berlin's zone";
    // An engine that already runs is left alone; the button is pressed just when it is needed.
    if (!cc->engineRunning) db->OnClick("StartEngine");
    ASSERT_TRUE(cc->engineRunning);

    GameObject* prompt = game::SceneObject("UI/ShowJobList");
    ASSERT_NE(prompt, nullptr);
    ASSERT_FALSE(prompt->activeSelf());
    mobile->gasButton->pressing = true;
    int n = 0;
    // Gives up after 3000 frames, a minute of driving, so a truck that misses the marker fails the
    // test instead of hanging it.
    for (; n < 60 * 50 && !prompt->activeSelf(); ++n) frames(1);
    mobile->gasButton->pressing = false;
    // The brake stays held from here on, so that the truck comes to rest on the marker and does
    // not roll off it.
    mobile->brakeButton->pressing = true;
    ASSERT_TRUE(prompt->activeSelf()) << "the depot asks once the truck drives onto its marker";
    EXPECT_LT(cc->transform()->position().z, 4070) << "asked on the way in, not after passing";
    frames(60);
    ASSERT_TRUE(prompt->activeSelf()) << "the truck stopped on the marker: the question stays";

    // Yes: the menu opens on the board, the clock stops, job 1 is chosen.
    Scene::Find("UI/ShowJobList/Bg/Yes")->GetComponent<Button>()->Press();
    frames(1);
    EXPECT_FALSE(prompt->activeSelf());
    EXPECT_EQ(Time::timeScale(), 0);
    GameObject* content = Scene::Find("UI/SettingsPanel/Navigation/Jobs/ScrollView/Viewport/Content");
    ASSERT_NE(content, nullptr);

    // The offer as the driver reads it: Berlin's six destinations at their road distances.
    const std::map<std::string, int> slots = {{"莱比锡", 190}, {"布拉格", 350}, {"不来梅", 390},
                                              {"法兰克福", 550}, {"慕尼黑", 585}, {"维也纳", 680}};
    // The rows come in shuffled order, so each is matched by its city. Collecting the cities in a
    // set shows that none is offered twice: six rows must give six entries.
    std::set<std::string> read;
    ASSERT_EQ(content->transform()->childCount(), 6);
    for (int id = 1; id <= 6; ++id) {
        SCOPED_TRACE(id);
        GameObject* row = game::ChildAt(content, "Job" + std::to_string(id));
        ASSERT_NE(row, nullptr);
        const std::string header = textOf(row, "Header/Text");
        ASSERT_EQ(header.rfind("前往 ", 0), 0u);
        // size() counts the bytes of the UTF-8 prefix, which is what substr needs to cut at the
        // start of the city.
        const std::string city = header.substr(std::string("前往 ").size());
        ASSERT_TRUE(slots.contains(city)) << city;
        read.insert(city);
        const int km = slots.at(city);
        EXPECT_EQ(textOf(row, "Distance/Value"), std::to_string(km) + " KM");
        EXPECT_EQ(textOf(row, "Reward/Value").rfind("€ ", 0), 0u);
        EXPECT_FALSE(game::ChildAt(row, "Lvl")->activeSelf()) << "a new driver's jobs all carry the starter trailer";
        EXPECT_TRUE(game::ChildAt(row, "IsOk/Ok")->activeSelf());
        // When the board opens, job 1 is the one that is highlighted.
        EXPECT_EQ(row->GetComponent<Image>()->enabled(), id == 1);
    }
    EXPECT_EQ(read.size(), 6u);

    // Job 2.
    GameObject* second = game::ChildAt(content, "Job2");
    second->GetComponent<Button>()->Press();
    frames(1);
    EXPECT_TRUE(second->GetComponent<Image>()->enabled());
    EXPECT_FALSE(game::ChildAt(content, "Job1")->GetComponent<Image>()->enabled());
    auto* board = Scene::Find("UI/SettingsPanel/Navigation")->GetComponent<game::JobList>();
    const game::JobList::Job* job = board->GetJobByID(2);
    ASSERT_NE(job, nullptr);
    // The job keeps the English city name, while the row shows the Chinese one, so it is
    // translated before comparing.
    EXPECT_EQ("前往 " + game::TsTools::EngToCn(job->To), textOf(second, "Header/Text"));
    // Picking a job must leave a single route line on the map. Its name has to contain both
    // cities, in either order.
    int routes = 0;
    for (Transform* nav : game::SceneObject("Assets/MenuNavigation/Navs")->transform()->children())
        if (nav->gameObject()->activeSelf()) {
            ++routes;
            EXPECT_NE(nav->gameObject()->name().find(job->To), std::string::npos);
            EXPECT_NE(nav->gameObject()->name().find("Berlin"), std::string::npos);
        }
    EXPECT_EQ(routes, 1);
    auto* take = Scene::Find("UI/SettingsPanel/Navigation/Jobs/GetJob/Button")->GetComponent<Button>();
    EXPECT_TRUE(take->interactable);
    take->Press();
    EXPECT_EQ(board->lastJobID, 2);
    EXPECT_EQ(errors(), 0);
}

// Places the truck by hand instead of driving it, so this checks the hitch sensors apart from the
// steering and the pedals.
TEST_F(DepotDrive, TheHitchButtonShowsWhileTheTrucksFifthWheelIsUnderTheWaitingTrailersKingpin) {
    ASSERT_EQ(testing_support::LoadContentScene("Main"), "");
    Time::setFixedDeltaTime(0.02f);
    frames(5);
    // The stored job decides which trailer is spawned and where, so it must be complete before
    // SpawnTrailer runs.
    Prefs::Job::JobID = 1;
    Prefs::Job::Name = std::string("Woods");
    Prefs::Job::From = std::string("Berlin");
    Prefs::Job::To = std::string("Munich");
    auto* init = Scene::FindWithTag("MainCamera")->GetComponent<game::Init>();
    init->SpawnTrailer();
    ASSERT_TRUE(init->trailerTransform);
    GameObject* trailer = init->trailerTransform->gameObject();
    GameObject* truck = Scene::Find("Truck/Renault");
    GameObject* hitch = game::SceneObject("UI/Controls/ConnectTrailer");
    ASSERT_TRUE(truck && hitch);
    frames(5);
    ASSERT_FALSE(hitch->activeSelf());

    // The truck put with its fifth wheel's sensor on the kingpin's, then driven off again.
    Transform* kingpin = trailer->transform()->Find("Static/ConnectCollider");
    Transform* fifthWheel = truck->transform()->Find("Static/ConnectCollider");
    ASSERT_TRUE(kingpin && fifthWheel);
    ASSERT_TRUE(fifthWheel->gameObject()->activeInHierarchy()) << "live while a trailer waits";
    const Quaternion heading = trailer->transform()->rotation();
    // Solves for the truck position that puts the sensor on the kingpin: position + heading *
    // offset = kingpin. The offset is local to Static, so this counts on Static sitting unturned
    // at the truck's origin.
    const Vector3 under = kingpin->position() - heading * fifthWheel->localPosition();
    truck->transform()->SetPositionAndRotation(under, heading);
    frames(3);
    EXPECT_TRUE(hitch->activeSelf());
    // Moves the truck 20 m straight ahead, clear of the trailer, and the button has to go away
    // again.
    truck->transform()->SetPositionAndRotation(under + heading * Vector3(0, 0, 20), heading);
    frames(3);
    EXPECT_FALSE(hitch->activeSelf());
    EXPECT_EQ(errors(), 0);
}

// Every trailer model waits at the depot with its nose high enough for the truck's fifth
// wheel: backed under it on the pedals and the wheel, the hitch button shows.
TEST_F(DepotDrive, EveryTrailerCanBeBackedUnderUntilTheHitchButtonShows) {
    ASSERT_EQ(testing_support::LoadContentScene("Main"), "");
    Time::setFixedDeltaTime(0.02f);
    frames(5);
    auto* catalogue = game::SceneComponent<game::TruckList>("UI/SettingsPanel/Garage/Garage");
    ASSERT_TRUE(catalogue && !catalogue->Trailers.empty());
    auto* init = Scene::FindWithTag("MainCamera")->GetComponent<game::Init>();
    // Made after the load, because it works with the truck and dashboard of the running scene.
    jobs_test::ScriptedDriver driver;
    if (!driver.cc->engineRunning) driver.db->OnClick("StartEngine");
    GameObject* hitch = game::SceneObject("UI/Controls/ConnectTrailer");
    Prefs::Job::JobID = 1;
    Prefs::Job::From = std::string("Berlin");
    Prefs::Job::To = std::string("Munich");
    for (const auto& model : catalogue->Trailers) {
        SCOPED_TRACE(model.Name);
        // Removed at once and not at the end of the frame, so the next model does not spawn into
        // the one before it.
        if (init->trailerTransform) DestroyImmediate(init->trailerTransform->gameObject());
        Prefs::Job::Name = model.Name;
        init->SpawnTrailer();
        ASSERT_TRUE(init->trailerTransform);
        GameObject* trailer = init->trailerTransform->gameObject();
        // Lined up 15 m before the trailer's nose, facing away from it.
        Transform* truck = driver.cc->transform();
        const Quaternion heading = trailer->transform()->rotation();
        const Vector3 pin = trailer->transform()->Find("Static/ConnectPoint")->position();
        const Vector3 wheel = truck->Find("Static/ConnectPoint")->localPosition();
        // The wheel's own offset is taken off so that the wheel, not the truck's origin, ends up
        // 15 m ahead of the pin. With an offset of -2 the origin goes to 17 m and the wheel to 15
        // m. The truck keeps its own height, as the pin sits above the ground.
        truck->SetPositionAndRotation(Vector3(pin.x, truck->position().y, pin.z) + heading * Vector3(0, 0, 15 - wheel.z), heading);
        auto* body = truck->GetComponent<Rigidbody>();
        // Moving the transform does not stop the body, which may still be rolling from the trailer
        // before.
        body->velocity = body->angularVelocity = Vector3::zero();
        // 0.4 s for the truck and the new trailer to settle on their wheels before the driver
        // starts.
        frames(20);
        // Backs up for at most 2000 frames, or 40 s. The button is tested before backUnder is
        // called, so the driver gives no further input once it shows. The loop also ends when
        // backUnder returns false.
        for (int i = 0; i < 50 * 40 && !hitch->activeSelf() && driver.backUnder(trailer); ++i) frames(1);
        driver.stop();
        frames(2);
        // Checked after the stop and two more frames, so the button must still show and not just
        // have flashed as the wheel went by. On failure the message gives the distance that was
        // left.
        EXPECT_TRUE(hitch->activeSelf()) << "the fifth wheel stopped "
                                         << jobs_test::ScriptedDriver::flat(truck->Find("Static/ConnectPoint")->position(), pin)
                                         << " m from the kingpin";
        // Waits up to 2 s for the truck to slow down before the next model is set up. Rolling on
        // at this point no longer affects the check above.
        for (int i = 0; i < 100 && driver.cc->speed > 0.5f; ++i) frames(1);
    }
    EXPECT_EQ(errors(), 0);
}

}  // namespace
