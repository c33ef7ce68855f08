// Map regions switched by their load triggers: a small map of one city and one country
// region, and a drive out of Berlin on the game's own map.
#include <gtest/gtest.h>

#include "engine/app/application.h"
#include "engine/app/scene_manager.h"
#include "engine/assets/resources.h"
#include "engine/content/content_scenes.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/persistence/prefs.h"
#include "engine/time/time.h"
#include "game/world/load_map.h"
#include "packages/vehicle/car_controller.h"
#include "tests/support/content_scene.h"
#include "tests/game/world/player_truck_fixture.h"
#include "tests/support/fixture.h"

namespace {

using namespace engine;
using game::LoadMap;
using game::Prefs;

// Counts how often its object is switched on and off.
class Switches : public Component {
public:
    // Being added to an active object already counts as one switch on, so a test that counts
    // visits zeroes these first.
    int on = 0, off = 0;
    void OnEnable() override { ++on; }
    void OnDisable() override { ++off; }
};

// Builds a map in which a trigger and its region are tied together by name alone: a box called
// "MunichLoad" under "LoadMap" governs the region "Munich". The tests move the truck through the
// boxes, or call the trigger handlers directly, and then read which regions are active and how
// often they were switched.
class RegionStreaming : public world_test::PlayerTruckTest {
protected:
    // The counter is added while the region is still active, so by the time it is returned it has
    // seen one switch on and one off.
    GameObject* region(GameObject* parent, const std::string& name) {
        GameObject* r = child(parent, name);
        r->AddComponent<Switches>();
        r->SetActive(false);
        return r;
    }
    // The box reaches 10 m from its centre along x and z, so a truck at z = -50 or 60 is well
    // clear of a trigger at the origin.
    LoadMap* trigger(const std::string& name, Vector3 at) {
        GameObject* t = child(loads, name, at);
        auto* box = t->AddComponent<BoxCollider>();
        box->isTrigger = true;
        box->size = {20, 10, 20};
        return t->AddComponent<LoadMap>();
    }
    // A kinematic truck of two colliders, both tagged as the player's.
    GameObject* truck(Vector3 at) { return PlayerTruckTest::truck(at, -1.0f); }

    // Each of these members is built from earlier ones, in the order of declaration, so moving a
    // line above its parent would use a pointer that is not set yet.
    GameObject* map = GameObject::Create("Map");
    GameObject* cities = child(map, "Cities");
    GameObject* munich = region(cities, "Munich");
    GameObject* depot = child(child(munich, "MunichRepair"), "Jobs");
    GameObject* hills = region(map, "Hills");
    GameObject* loads = child(map, "LoadMap");
};

// "Load" is cut wherever it stands in the name, not just at the end: "LoadHillsLoad" loses both
// and leaves "Hills".
TEST_F(RegionStreaming, TheRegionIsTheTriggerNameWithoutLoad) {
    EXPECT_EQ(trigger("MunichLoad", {})->regionName(), "Munich");
    EXPECT_EQ(trigger("BerlinToLeipzigLoad", {})->regionName(), "BerlinToLeipzig");
    EXPECT_EQ(trigger("LoadHillsLoad", {})->regionName(), "Hills");
}

// The truck brings two colliders, so a visit can report two entries and two exits, yet the region
// may switch only once each way. Switching again for the second collider would raise the counters
// past the visit number.
TEST_F(RegionStreaming, EachVisitSwitchesTheRegionOnAndOffOnce) {
    trigger("MunichLoad", {0, 0, 0});
    trigger("HillsLoad", {100, 0, 0});
    GameObject* t = truck({0, 0, -50});
    auto* city = munich->GetComponent<Switches>();
    auto* country = hills->GetComponent<Switches>();
    city->on = city->off = country->on = country->off = 0;  // made active, then switched off
    for (int visit = 1; visit <= 2; ++visit) {
        driveTo(t, {0, 0, -2});
        driveTo(t, {0, 0, 2});  // both colliders inside, reporting again and again
        EXPECT_TRUE(munich->activeSelf());
        EXPECT_EQ(city->on, visit);
        driveTo(t, {0, 0, 60});
        EXPECT_FALSE(munich->activeSelf());
        EXPECT_EQ(city->off, visit);
    }
    driveTo(t, {100, 0, 0});
    EXPECT_TRUE(hills->activeSelf());
    EXPECT_EQ(country->on, 1);
    EXPECT_FALSE(munich->activeSelf());
    // Three matches the entries so far, two into Munich and one into Hills; there have been only
    // two departures.
    EXPECT_EQ(Resources::unloadUnusedAssetsCount(), 3);
    EXPECT_EQ(Resources::unloadAllAssetBundlesCount(), 3);
}

TEST_F(RegionStreaming, ACityDepotIsOpenOnlyWhileNoJobRuns) {
    trigger("MunichLoad", {0, 0, 0});
    GameObject* t = truck({0, 0, -50});
    // The free case stands between two busy ones, so the depot has to open and then close again.
    // Driving out after each case matters, because the job is looked at on entry.
    for (int job : {4, 0, 9}) {
        Prefs::Job::JobID = job;
        driveTo(t, {0, 0, 0});
        EXPECT_EQ(depot->activeSelf(), job == 0) << job;
        driveTo(t, {0, 0, -50});
    }
}

TEST_F(RegionStreaming, OnlyThePlayersCollidersCountAndALeaveWithoutEntrySwitchesOff) {
    LoadMap* load = trigger("HillsLoad", {0, 0, 0});
    // The tag begins with "Player" on purpose: the trigger must compare the whole tag, not its
    // start.
    GameObject* traffic = GameObject::Create("PlayerTraffic");
    traffic->setTag("PlayerTraffic");
    auto* trafficBox = traffic->AddComponent<BoxCollider>();
    load->OnTriggerEnter(trafficBox);
    EXPECT_FALSE(hills->activeSelf());

    // Switched on by hand so that the exit has something to switch off. The truck stands 50 m away
    // and has never entered, so the exit comes without an entry before it.
    hills->SetActive(true);
    GameObject* t = truck({0, 0, -50});
    load->OnTriggerExit(t->transform()->Find("Body")->gameObject()->GetComponent<Collider>());
    EXPECT_FALSE(hills->activeSelf());
    EXPECT_TRUE(load->isunl);
    EXPECT_FALSE(load->isins);
}

TEST_F(RegionStreaming, DrivingOutOfBerlinOnTheMapSwitchesTheCityOffAndTheRoadOn) {
    // Both maps are called "Map", and the paths looked up below must lead to the one from the
    // scene.
    map->SetActive(false);  // the fixture's own map is not part of this drive
    map->setName("FixtureMap");
    ASSERT_EQ(testing_support::LoadContentScene("Main"), "");
    step(2);
    GameObject* renault = Scene::Find("Truck/Renault");
    ASSERT_NE(renault, nullptr);
    EXPECT_NE(Scene::Find("Map/Cities/Berlin"), nullptr);
    // Scene::Find passes over inactive objects, so a null result here means that the region is
    // switched off, not that it is absent from the map.
    EXPECT_EQ(Scene::Find("Map/Cities/Leipzig"), nullptr);

    auto* body = renault->GetComponent<Rigidbody>();
    body->isKinematic = true;
    const Vector3 berlin{1400, 0.8f, 4000}, leipzig{600, 0.8f, 1000};
    // The line is about 3105 m long, so each pass moves the truck by roughly 31 m and gives the
    // triggers one frame to react.
    for (float s = 0; s <= 1.0f; s += 0.01f) {
        body->MovePosition(Vector3::Lerp(berlin, leipzig, s));
        step(1);
        // Only the middle stretch, about z = 3100 down to 1900, is checked, as near either end the
        // truck may still be inside a city's trigger.
        if (s > 0.3f && s < 0.7f) {
            EXPECT_EQ(Scene::Find("Map/Cities/Berlin"), nullptr) << s;
            EXPECT_NE(Scene::Find("Map/BerlinToLeipzig"), nullptr) << s;
        }
    }
    step(2);
    EXPECT_NE(Scene::Find("Map/Cities/Leipzig"), nullptr);
    EXPECT_NE(Scene::Find("Map/Cities/Leipzig/LeipzigRepair/Jobs"), nullptr);
    EXPECT_EQ(errors(), 0);
}

}  // namespace

namespace {

// Starts without the small map above, so the paths beginning with "Map" lead straight to the
// scene's own.
class DrivingOnTheMap : public testing_support::EngineTest {};

TEST_F(DrivingOnTheMap, DrivingOutOfBerlinUnderPowerSwitchesTheCityOffOnce) {
    Application::setPlatform(RuntimePlatform::Editor);  // no engine-start sequence: the engine runs at once
    ASSERT_EQ(testing_support::LoadContentScene("Main"), "");
    // With the physics step as long as the frame, every frame below carries one physics step.
    Time::setFixedDeltaTime(0.02f);
    step(5, 0.02f);
    // The pointer is kept because a lookup by path would no longer find the city once it is off.
    GameObject* berlin = Scene::Find("Map/Cities/Berlin");
    ASSERT_NE(berlin, nullptr);
    auto* switches = berlin->AddComponent<Switches>();
    // Clears the switch on that was counted when the component joined the active city.
    switches->on = 0;
    auto* controller = Scene::Find("Truck/Renault")->GetComponent<vehicle::CarController>();
    ASSERT_TRUE(controller->engineRunning);
    // The cap is 3000 * 0.02 = 60 s of driving, so a truck that never gets away fails the check
    // below instead of looping forever.
    for (int frame = 0; frame < 3000 && berlin->activeSelf(); ++frame) {
        controller->throttleInput = 1;
        step(1, 0.02f);
    }
    EXPECT_FALSE(berlin->activeSelf());
    EXPECT_EQ(switches->off, 1);
    // At the edge of BerlinLoad: the first of its colliders to leave switches the city off.
    EXPECT_NEAR(controller->transform()->position().z, 4000 + 290, 5);
    Application::setPlatform(RuntimePlatform::Android);
}

}  // namespace
