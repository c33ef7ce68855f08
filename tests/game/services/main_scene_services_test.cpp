// Stranded on the game's own "Main" scene: the tank runs dry on a job and the fuel offer is
// taken by the ad client's video; a damaged truck pays at a repair shop; the rescue puts the
// rig back on a route with its trailer coupled, on a route laid by hand and on the job's
// own route from the route library.
#include "engine/app/application.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/configurable_joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/cockpit/dashboard_buttons.h"
#include "game/cockpit/rcc_dashboard_inputs.h"
#include "game/cockpit/rcc_mobile_buttons.h"
#include "game/online/rewarded_ads_manager.h"
#include "game/persistence/prefs.h"
#include "game/scene/init.h"
#include "game/services/repair_and_gas.h"
#include "game/services/free_coins_offer.h"
#include "game/services/rescue_truck.h"
#include "engine/ui/text.h"
#include "game/persistence/ts_tools.h"
#include "packages/ads/video_overlay.h"
#include "packages/spline/spline.h"
#include "packages/vehicle/car_controller.h"
#include "packages/vehicle/press_area.h"
#include "packages/vehicle/settings.h"
#include "tests/game/cockpit/main_scene_fixture.h"

namespace {

using namespace engine;
using game::Prefs;

// Runs the services on the real scene with the engine already on. The tests work the pedals and
// buttons a player would use and read the results from gauges, preferences and physics.
class MainSceneServices : public cockpit_test::MainSceneTest {
protected:
    void SetUp() override {
        MainSceneTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it is checked here
        // before cc and db are used.
        if (HasFatalFailure()) return;
        if (!cc->engineRunning) db->OnClick("StartEngine");
    }
    GameObject* find(const std::string& path) { return Scene::Find(path); }
    // This and gauge() use the result of find() unchecked, so the object must be active: a hidden
    // menu has to be opened before its buttons are asked for.
    Button* button(const std::string& path) { return find(path)->GetComponent<Button>(); }
    Image* gauge(const std::string& path) { return find(path)->GetComponent<Image>(); }
    // Holds the gas until the speed is passed or the limit of 3000 runs out, then lets go. Running
    // out is no failure in itself, so a test that depends on the speed checks it afterwards.
    void driveOff(float kmh) {
        mobile->gasButton->pressing = true;
        until([&] { return cc->speed > kmh; }, 3000);
        mobile->gasButton->pressing = false;
    }
    // A Berlin to Leipzig job with its trailer hitched at the depot.
    GameObject* takeJobAndHitch() {
        // The job must be in the preferences before SpawnTrailer, which restores the trailer of
        // the current job. The few frames after it let the trailer settle before the hitch is
        // tried. The result is null if no trailer appeared.
        Prefs::Job::JobID = 1;
        Prefs::Job::Name = std::string("CurtainSide");
        Prefs::Job::From = std::string("Berlin");
        Prefs::Job::To = std::string("Leipzig");
        auto* init = Scene::FindWithTag("MainCamera")->GetComponent<game::Init>();
        init->SpawnTrailer();
        if (!init->trailerTransform) return nullptr;
        frames(5);
        db->OnClick("ConnectTrailer");
        EXPECT_TRUE(Prefs::IsTrailerContacted);
        return init->trailerTransform->gameObject();
    }
    void stopTruck() {
        mobile->brakeButton->pressing = true;
        // Half a unit of speed counts as standing, since a simulated truck need not reach exactly
        // zero.
        until([&] { return cc->speed < 0.5f; }, 3000);
        mobile->brakeButton->pressing = false;
    }
};

TEST_F(MainSceneServices, EveryCityHasARepairShopAndAFuelStationAndEveryRoadOne) {
    GameObject* stations = find("Stations");
    ASSERT_TRUE(stations);
    int repair = 0, gas = 0;
    // Includes inactive stations, as start-up switches off parts of the world far from the truck.
    // Anything not typed "Repair" counts as fuel: nine in cities and fourteen on roads make 23.
    for (auto* s : stations->GetComponentsInChildren<game::RepairAndGas>(true))
        (s->Type == "Repair" ? repair : gas) += 1;
    EXPECT_EQ(repair, 9);
    EXPECT_EQ(gas, 9 + 14);
    EXPECT_TRUE(find("Assets/Ads/RewardedVideo")->GetComponent<game::RewardedAdsManager>());
    EXPECT_TRUE(find("UI/RescueMenu") == nullptr) << "the menu waits hidden";
}

// Every object the services and the video controller look up, by the paths they use.
TEST_F(MainSceneServices, TheServicesFindTheirObjects) {
    // Transform::Find also reaches inactive children, unlike Scene::Find, so the search starts
    // from the active UI root and finds the panels that are still hidden.
    GameObject* ui = find("UI");
    for (const char* path : {"RescueMenu/Window/Text", "RescueMenu/Window/Yes/Text", "RescueMenu/Window/Video/Text",
                             "RescueMenu/Window/Close", "Rescue", "RepairGas/Bg/Text", "RepairGas/Bg/Pay/Text",
                             "RepairGas/Bg/Watch/Text", "DashBoard/TruckDamage/Message/Image/Text",
                             "DashBoard/Fuel/Message/Image/Text", "DashBoard/Fuel/FuelRunOut", "DashBoard/TruckDamage/Wreck",
                             "SettingsPanel/FreeCoins/Bg/Message",
                             "SettingsPanel/Navigation/Panel/Profile/Panel/Balance"})
        EXPECT_TRUE(ui->transform()->Find(path)) << "UI/" << path;
    EXPECT_TRUE(ui->transform()->Find("RescueMenu")->gameObject()->GetComponent<game::RescueTruck>());
    // Exactly one call wired in the content: with none the button would be dead, with two a press
    // would act twice.
    for (const char* button : {"RescueMenu/Window/Yes", "RescueMenu/Window/Video", "RescueMenu/Window/Close", "Rescue"})
        EXPECT_EQ(ui->transform()->Find(button)->gameObject()->GetComponent<Button>()->onClick.persistentCalls.size(), 1u)
            << button;
    // One spawn point for each of the nine cities, with separate places for truck and trailer,
    // because a rig needs both.
    GameObject* spawns = find("Areas/SpawnPoints");
    ASSERT_TRUE(spawns);
    EXPECT_EQ(spawns->transform()->children().size(), 9u);
    for (Transform* city : spawns->transform()->children()) {
        EXPECT_TRUE(city->Find("TruckSpawn")) << city->gameObject()->name();
        EXPECT_TRUE(city->Find("TrailerSpawn")) << city->gameObject()->name();
    }
}

TEST_F(MainSceneServices, TankRunsDryOnAJobAndTheVideoFillsItAndTheRigDrivesOn) {
    takeJobAndHitch();
    Prefs::Money = 1000.0f;
    driveOff(40);
    // Almost empty, so a short stretch of driving drains the rest. The gauge's fill is the fuel
    // level the game works with, which is why setting the image is enough.
    gauge("UI/DashBoard/Fuel/Radial")->setFillAmount(0.0101f);
    until([&] { return db->isWreckOrFuelOut; }, 3000);
    ASSERT_TRUE(db->isWreckOrFuelOut) << "ran dry";
    EXPECT_FALSE(cc->engineRunning);
    stopTruck();
    button("UI/DashBoard/Fuel/FuelRunOut")->Press();
    ASSERT_TRUE(find("UI/RepairGas"));
    button("UI/RepairGas/Bg/Watch")->Press();
    auto& overlay = ads::VideoOverlay::Get();
    ASSERT_TRUE(overlay.visible()) << "the ad client's video plays";
    // 360 steps of a sixtieth make six seconds, enough for the video to count as watched. Only
    // then is it closed, and the tank is checked after the closing.
    step(60 * 6, 1.0f / 60);  // real time runs on under the video
    EXPECT_TRUE(overlay.watched());
    overlay.Close();
    EXPECT_FLOAT_EQ(gauge("UI/DashBoard/Fuel/Radial")->fillAmount(), 1);
    EXPECT_FALSE(db->isWreckOrFuelOut);
    EXPECT_FLOAT_EQ(Prefs::Money, 1000) << "paid by the video";
    // A full tank clears the fuel-out state but need not restart the engine. The guard matters
    // because the same button could also stop a running one.
    if (!cc->engineRunning) db->OnClick("StartStop");
    EXPECT_TRUE(cc->engineRunning);
    driveOff(30);
    EXPECT_GT(cc->speed, 30) << "drives on";
    EXPECT_EQ(errors(), 0);
}

TEST_F(MainSceneServices, ADamagedTruckPaysAtTheRepairShop) {
    Prefs::Money = 150.0f;
    // Despite its name the value is the condition left, with 1 as whole. It is kept both here and
    // in the gauge's fill, so the two are set alike.
    Prefs::TruckDamage = 0.3f;
    gauge("UI/DashBoard/TruckDamage/Radial")->setFillAmount(0.3f);
    Transform* shop = find("Stations/BerlinRepair")->transform();
    // East of the workshop's forecourt, driving west onto it.
    truck->transform()->SetPositionAndRotation(shop->position() + Vector3(30, 0.8f, 0), Quaternion::Euler(0, -90, 0));
    frames(10);
    // At 30 m the prompt must still be closed, so its opening later is due to driving onto the
    // forecourt and not to the placing of the truck.
    ASSERT_TRUE(find("UI/RepairGas") == nullptr);
    mobile->gasButton->pressing = true;  // onto the forecourt
    until([&] { return find("UI/RepairGas") != nullptr; }, 2000);
    mobile->gasButton->pressing = false;
    ASSERT_TRUE(find("UI/RepairGas")) << "the prompt opens on the forecourt";
    stopTruck();
    button("UI/RepairGas/Bg/Pay")->Press();
    // The missing 0.7 times 500 is 350, and 150 less 350 leaves -200: the shop does not refuse a
    // player who cannot pay in full.
    EXPECT_FLOAT_EQ(Prefs::Money, 150 - 350) << "0.7 of a repair at 500, into debt";
    EXPECT_FLOAT_EQ(Prefs::TruckDamage, 1);
    EXPECT_FLOAT_EQ(gauge("UI/DashBoard/TruckDamage/Radial")->fillAmount(), 1);
    EXPECT_TRUE(find("UI/DashBoard/TruckDamage/Message"));
    EXPECT_EQ(errors(), 0);
}

TEST_F(MainSceneServices, ACrashIntoAWallWearsTheTruckAndTheRepairShopMendsItForItsPrice) {
    Transform* shop = find("Stations/BerlinRepair")->transform();
    // A wall across the way, 60 m east of the workshop's forecourt; the truck runs into it.
    GameObject* wall = GameObject::Create("Wall");
    // The box is 4 m high and centred 2 m up, so it stands on the shop's ground level. It is 1 m
    // thick along the way and 20 m across it, and the truck starting at 120 m has 60 m to gather
    // speed.
    wall->transform()->setPosition(shop->position() + Vector3(60, 2, 0));
    wall->AddComponent<BoxCollider>()->size = {1, 4, 20};
    truck->transform()->SetPositionAndRotation(shop->position() + Vector3(120, 0.8f, 0), Quaternion::Euler(0, -90, 0));
    frames(10);
    auto* condition = gauge("UI/DashBoard/TruckDamage/Radial");
    const float before = condition->fillAmount();
    mobile->gasButton->pressing = true;
    // Stops at the first loss of condition, whatever its size; how much a hit costs is not fixed
    // here.
    until([&] { return condition->fillAmount() < before; }, 3000);
    mobile->gasButton->pressing = false;
    ASSERT_LT(condition->fillAmount(), before) << "the crash wears the truck";
    EXPECT_FLOAT_EQ(Prefs::TruckDamage, condition->fillAmount()) << "stored at the hit";
    stopTruck();

    // Round the wall and onto the forecourt: the price follows the condition the crash left.
    engine::Destroy(wall);
    // At 30 m the truck stands between the wall's place and the shop, so nothing is left in its
    // way.
    truck->transform()->SetPositionAndRotation(shop->position() + Vector3(30, 0.8f, 0), Quaternion::Euler(0, -90, 0));
    frames(10);
    Prefs::Money = 1000.0f;
    // Read after the truck has been set down again, so any wear from the move is part of the
    // expected price.
    const float worn = condition->fillAmount();
    mobile->gasButton->pressing = true;
    until([&] { return find("UI/RepairGas") != nullptr; }, 2000);
    mobile->gasButton->pressing = false;
    ASSERT_TRUE(find("UI/RepairGas"));
    stopTruck();
    auto* station = shop->gameObject()->GetComponent<game::RepairAndGas>();
    ASSERT_NE(station, nullptr);
    // Uses the game's own formula, because the wear of a crash is not a fixed number. This test
    // proves that the amount is charged; the test before it pins the formula with 0.3 and 350.
    const int cost = game::RepairAndGas::RepairCost(worn, station->price);
    EXPECT_GT(cost, 0);
    button("UI/RepairGas/Bg/Pay")->Press();
    EXPECT_FLOAT_EQ(Prefs::Money, 1000.0f - cost);
    EXPECT_FLOAT_EQ(condition->fillAmount(), 1);
    EXPECT_EQ(errors(), 0);
}

TEST_F(MainSceneServices, RescueMidRoutePutsTheRigBackOnTheRouteCoupledAndDriveable) {
    GameObject* trailer = takeJobAndHitch();
    ASSERT_TRUE(trailer);

    // A route south out of Berlin, laid the way route guidance lays it.
    GameObject* route = GameObject::Create("NavigationPath");
    // The frame is turned over and sunk by 2 m, as for a real route. The piece joins it with its
    // local values kept, while the points below are placed by world position, so the turned axes
    // do not matter to them.
    route->transform()->SetPositionAndRotation({0, -2, 0}, Quaternion::Euler(180, 0, 0));
    GameObject* piece = GameObject::Create("BerlinExit(Clone)");
    piece->transform()->SetParent(route->transform(), false);
    piece->AddComponent<spline::Spline>();
    const Vector3 start = truck->transform()->position();
    // Six points 20 m apart lead from the truck's place to 100 m south of it, 3 m above the
    // truck's root.
    for (int i = 0; i < 6; ++i) {
        GameObject* p = GameObject::Create("P" + std::to_string(i));
        p->transform()->SetParent(piece->transform(), false);
        p->transform()->setPosition({start.x, start.y + 3, start.z - 20.0f * i});
    }

    // Stuck in the verge, turned across the way.
    driveOff(20);
    stopTruck();
    // Only the truck is moved, by 9 m and 80 degrees. The coupled trailer may drag it back a
    // little, so the check after the settling asks for just over 5 m.
    truck->transform()->SetPositionAndRotation(truck->transform()->position() + Vector3(9, 0, 0),
                                               truck->transform()->rotation() * Quaternion::Euler(0, 80, 0));
    frames(20);
    ASSERT_GT(std::fabs(truck->transform()->position().x - start.x), 5);
    Prefs::Money = 800.0f;
    button("UI/Rescue")->Press();
    ASSERT_TRUE(find("UI/RescueMenu"));
    // The open menu halts the game's time. It must run again after the answer, or the frames below
    // would not move the rig.
    EXPECT_EQ(Time::timeScale(), 0);
    button("UI/RescueMenu/Window/Yes")->Press();
    EXPECT_TRUE(find("UI/RescueMenu") == nullptr);
    EXPECT_EQ(Time::timeScale(), 1);
    // The rescue costs 500 of the 800.
    EXPECT_FLOAT_EQ(Prefs::Money, 300);
    frames(50);
    // The points run towards smaller z, which is a yaw of 180. DeltaAngle compares across the
    // wrap, so -179 counts as one degree off.
    EXPECT_NEAR(Mathf::DeltaAngle(truck->transform()->eulerAngles().y, 180), 0, 3) << "facing down the route";
    auto* joint = trailer->GetComponent<ConfigurableJoint>();
    // The joint's two anchors, one on each body, must meet in the world. A trailer moved without
    // its truck, or the other way round, would leave them apart.
    EXPECT_LT(Vector3::Distance(joint->worldAnchor(), joint->worldConnectedAnchor()), 0.05f) << "coupled";
    const Vector3 back = truck->transform()->position();
    EXPECT_LT(std::fabs(back.x - start.x), 1.0f);
    if (!cc->engineRunning) db->OnClick("StartStop");
    driveOff(25);
    EXPECT_GT(cc->speed, 25) << "the rig drives on";
    // Moving on is measured along the route, so a rig that only spins its wheels or drives off
    // north fails.
    EXPECT_LT(truck->transform()->position().z, back.z - 5);
    EXPECT_EQ(errors(), 0);
}

TEST_F(MainSceneServices, RescueOnTheJobsOwnRouteSetsTheRigOnTheRoadTowardsItsDestination) {
    GameObject* trailer = takeJobAndHitch();
    ASSERT_TRUE(trailer);
    auto* init = Scene::FindWithTag("MainCamera")->GetComponent<game::Init>();
    // Lays the route and shows it in one call, where taking a job lays it hidden and hitching
    // reveals it.
    init->SetNavigation(true, true);
    ASSERT_TRUE(init->_navPath) << "the Berlin to Leipzig route from the route library";
    // Far down the road out, in a field beside it, turned across the way.
    Vector3 onRoute;
    float farthest = 0;
    for (Transform* piece : init->_navPath->transform()->children())
        for (Transform* point : piece->children()) {
            const float d = Vector3::Distance(point->position(), truck->transform()->position());
            // Keeps the farthest control point within 2500 m. The check after the loop then makes
            // sure it is over 1000 m away, so a rescue that merely went back to the depot would
            // fail.
            if (d > farthest && d < 2500) farthest = d, onRoute = point->position();
        }
    ASSERT_GT(farthest, 1000);
    // The route's points are 3.8 m over the road, a truck's root rides 0.8 m over it.
    const float road = onRoute.y - 3.8f;
    // One shift for both bodies keeps the distance between truck and trailer. The target is 25 m
    // beside the point in x, at riding height: a point at 3.8 puts the road at 0 and the truck's
    // root at 0.8.
    const Vector3 shift = Vector3(onRoute.x + 25, road + 0.8f, onRoute.z) - truck->transform()->position();
    const Quaternion across = Quaternion::Euler(0, 90, 0);
    truck->transform()->SetPositionAndRotation(truck->transform()->position() + shift, across);
    trailer->transform()->SetPositionAndRotation(trailer->transform()->position() + shift, across);
    frames(20);

    Prefs::Money = 800.0f;
    button("UI/Rescue")->Press();
    button("UI/RescueMenu/Window/Yes")->Press();
    frames(50);
    const Vector3 back = truck->transform()->position();
    // Height is left out here and checked on the next line. The 40 m leave room for the 25 m the
    // truck stood off and for the spacing of the route's points.
    EXPECT_LT(Vector2::Distance({back.x, back.z}, {onRoute.x, onRoute.z}), 40) << "on the road it left";
    EXPECT_NEAR(back.y, road + 0.8f, 0.3f) << "on its wheels, not in the road";
    const Vector3 leipzig = find("Areas/Cities/Leipzig")->transform()->position();
    Vector3 towards = leipzig - back;
    towards.y = 0;
    // Flattened and of length one, the dot product is the cosine of the angle between heading and
    // city. More than 0.8 means within about 37 degrees, which allows for bends but not for facing
    // back to Berlin.
    EXPECT_GT(Vector3::Dot(truck->transform()->forward(), towards.normalized()), 0.8f) << "facing on to Leipzig";
    auto* joint = trailer->GetComponent<ConfigurableJoint>();
    EXPECT_LT(Vector3::Distance(joint->worldAnchor(), joint->worldConnectedAnchor()), 0.05f) << "coupled";
    if (!cc->engineRunning) db->OnClick("StartStop");
    driveOff(25);
    EXPECT_GT(cc->speed, 25) << "the rig drives on";
    EXPECT_EQ(errors(), 0);
}

TEST_F(MainSceneServices, FreeCoinsFromTheInGameMenuShowOnTheBalance) {
    Prefs::Money = 1234.0f;
    button("UI/Pause")->Press();
    ASSERT_TRUE(find("UI/SettingsPanel"));
    button("UI/SettingsPanel/FreeCoins")->Press();
    auto& video = ads::VideoOverlay::Get();
    ASSERT_TRUE(video.visible());
    // Ends as soon as the video counts as watched, with ten seconds as the upper bound so that a
    // stuck video cannot hang the test.
    for (int i = 0; i < 60 * 10 && !video.watched(); ++i) step(1, 1.0f / 60);
    step(1, 1.0f / 60);
    video.Close();
    // The offer adds 10000 to the 1234. The balance text is read while the menu is still open, so
    // it has to be refreshed by the payment itself.
    EXPECT_FLOAT_EQ(Prefs::Money, 11234);
    EXPECT_EQ(find("UI/SettingsPanel/Navigation/Panel/Profile/Panel/Balance")->GetComponent<Text>()->text,
              game::TsTools::MoneyStr(11234));
    EXPECT_TRUE(find("UI/SettingsPanel/FreeCoins/Bg/Message"));
    EXPECT_EQ(errors(), 0);
}

}  // namespace
