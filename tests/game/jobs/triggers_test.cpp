// City zones, the depot prompt and the hitch sensor, with a truck driven through trigger
// volumes.
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "game/jobs/connect_collider.h"
#include "game/jobs/open_job_list.h"
#include "game/jobs/set_city.h"
#include "game/persistence/prefs.h"
#include "tests/game/jobs/trigger_scene.h"

namespace jobs_test {
namespace {

using game::Prefs;

// Outside each volume in these tests: the nearest edge is Berlin's at z = -40, so a move here
// counts as leaving.
constexpr Vector3 Far{0, 1, -200};

TEST_F(TriggerScene, TheTruckNamesTheCityZoneItIsInAndLeavingAnyZoneClearsIt) {
    // Two zones that overlap between z = 30 and 40.
    volume("Berlin", {0, 1, 0}, {80, 10, 80})->AddComponent<game::SetCity>();
    volume("Leipzig", {0, 1, 70}, {80, 10, 80})->AddComponent<game::SetCity>();
    GameObject* t = truck(Far);
    GameObject* c = car(Far);
    step(2);
    moveTo(c, {0, 1, 0});
    EXPECT_EQ(Prefs::CurrentCity.get(), "") << "traffic is not the player";
    moveTo(t, {0, 1, 0});
    EXPECT_EQ(Prefs::CurrentCity.get(), "Berlin");
    moveTo(t, {0, 1, 35});
    EXPECT_EQ(Prefs::CurrentCity.get(), "Leipzig") << "the later entry names the city";
    // At z = 75 the truck is past Berlin's edge at 40 but still inside Leipzig's 30 to 110. The
    // exit from Berlin clears the name all the same, whichever city was stored.
    moveTo(t, {0, 1, 75});
    EXPECT_EQ(Prefs::CurrentCity.get(), "") << "leaving either zone clears it";
    // Moving within Leipzig is no new entry, so the name stays cleared; the car's exit from Berlin
    // changes nothing either.
    moveTo(t, {0, 1, 70});
    moveTo(c, Far);
    EXPECT_EQ(Prefs::CurrentCity.get(), "");
}

class Depot : public TriggerScene {
protected:
    // The object names form the path UI/ShowJobList/Bg/Yes, under which the depot reports a
    // missing button, so they must stay as they are. The volume reaches 12 units each way from the
    // origin, which leaves the car at x = z = 30 outside it.
    Depot() {
        GameObject* ui = GameObject::Create("UI");
        prompt = child(ui, "ShowJobList");
        yes = child(child(prompt, "Bg"), "Yes")->AddComponent<Button>();
        prompt->SetActive(false);
        depot = volume("Jobs", {0, 1, 0}, {24, 8, 24})->AddComponent<game::OpenJobList>();
        t = truck(Far);
        c = car({30, 1, 30});
        step(2);
    }
    GameObject* prompt = nullptr;
    Button* yes = nullptr;
    game::OpenJobList* depot = nullptr;
    GameObject *t = nullptr, *c = nullptr;
};

TEST_F(Depot, TheTrucksArrivalPromptsOnceWithOneYesHandlerAndLeavingHidesIt) {
    PersistentCall content;  // a call set in content stays
    // One persistent call and one runtime listener are in place before the arrival. A listener
    // count of 1 afterwards, not 2, shows that the depot's handler replaced the old one.
    yes->onClick.persistentCalls.push_back(content);
    yes->onClick.AddListener([] {});
    moveTo(t, {0, 1, 0});
    EXPECT_TRUE(prompt->activeSelf());
    EXPECT_TRUE(depot->hasEntered);
    EXPECT_EQ(yes->onClick.listenerCount(), 1) << "the old handlers go before the depot's own";
    EXPECT_EQ(yes->onClick.persistentCalls.size(), 1u);
    moveTo(t, {0, 1, 2});
    EXPECT_EQ(yes->onClick.listenerCount(), 1);
    moveTo(t, Far);
    EXPECT_FALSE(prompt->activeSelf());
    EXPECT_FALSE(depot->hasEntered);
}

TEST_F(Depot, TrafficLeavingWhileTheTruckIsInsideLeavesThePromptUp) {
    // Both bodies end up inside, so the car's exit comes while hasEntered is set; an exit that
    // ignored who left would hide the prompt.
    moveTo(c, {6, 1, 6});
    moveTo(t, {0, 1, 0});
    ASSERT_TRUE(prompt->activeSelf());
    moveTo(c, {30, 1, 30});
    EXPECT_TRUE(prompt->activeSelf()) << "a car passing through the yard takes nothing away";
    EXPECT_TRUE(depot->hasEntered);
    moveTo(t, Far);
    EXPECT_FALSE(prompt->activeSelf());
    moveTo(t, {0, 1, 0});
    EXPECT_TRUE(prompt->activeSelf());
}

TEST_F(Depot, ABodyWithoutTheTrafficTagOrADepotSwitchedOffForARunningJobDoesNotPrompt) {
    moveTo(c, {0, 1, 0});
    EXPECT_FALSE(prompt->activeSelf()) << "only the truck's traffic sensor counts";
    moveTo(c, {30, 1, 30});
    depot->gameObject()->SetActive(false);
    moveTo(t, {0, 1, 0});
    EXPECT_FALSE(prompt->activeSelf());
    EXPECT_FALSE(depot->hasEntered);
}

// Taking a job at the depot switches the depot off with the truck still inside: no exit can
// reach a switched-off depot, so it forgets the truck itself and asks again on the next visit.
TEST_F(Depot, ADepotSwitchedOffWithTheTruckInsideAsksAgainOnTheNextVisit) {
    moveTo(t, {0, 1, 0});
    ASSERT_TRUE(prompt->activeSelf());
    depot->gameObject()->SetActive(false);  // a job taken here, from the menu's board
    EXPECT_FALSE(depot->hasEntered);
    EXPECT_FALSE(prompt->activeSelf()) << "a switched-off depot offers no board";
    prompt->SetActive(false);  // as the board opened from the prompt leaves it
    // The truck has to be out before the depot comes back on, or the later move to the centre
    // would be no fresh arrival.
    moveTo(t, Far);
    depot->gameObject()->SetActive(true);  // the job delivered
    step(2);
    moveTo(t, {0, 1, 0});
    EXPECT_TRUE(prompt->activeSelf()) << "the next visit asks again";
}

TEST_F(Depot, APromptWithoutItsYesButtonIsLoggedAndTheDepotGoesOn) {
    engine::Destroy(yes->gameObject());
    step();
    moveTo(t, {0, 1, 0});
    EXPECT_TRUE(prompt->activeSelf());
    EXPECT_TRUE(engine::Debug::contains("UI/ShowJobList/Bg/Yes"));
    moveTo(t, Far);
    EXPECT_FALSE(prompt->activeSelf());
}

TEST_F(TriggerScene, TheHitchButtonShowsWhileTheCouplingsMeetAndIgnoresOtherColliders) {
    GameObject* controls = child(GameObject::Create("UI"), "Controls");
    GameObject* hitch = child(controls, "ConnectTrailer");
    hitch->SetActive(false);
    GameObject* t = truck(Far);
    // Positions under a parent are relative to it: this sensor rides 2 behind the truck's origin,
    // and the trailer's sits 5 ahead of its own, at z = 25. Each is 1.4 long, so they meet only
    // when their centres are less than 1.4 apart in z.
    GameObject* sensor = volume("ConnectCollider", {0, 0.9f, -2}, {1.4f, 1.2f, 1.4f}, t);
    auto* onTruck = sensor->AddComponent<game::ConnectCollider>();
    GameObject* trailer = body("Trailer", {0, 0, 20});
    volume("ConnectCollider", {0, 1, 5}, {1.4f, 1.2f, 1.4f}, trailer)->AddComponent<game::ConnectCollider>();
    GameObject* stranger = body("Stranger", {10, 0, 0});
    volume("Bumper", {0, 0.9f, 0}, {2, 2, 2}, stranger);
    step(2);
    EXPECT_EQ(onTruck->connectTrailerButton.get(), hitch) << "found when the scene starts";

    // This puts the sensor at (10, 0.9, 0), the Bumper's own centre, so the two surely overlap and
    // only the missing ConnectCollider keeps the button hidden.
    moveTo(t, {10, 0, 2});
    EXPECT_FALSE(hitch->activeSelf()) << "another trigger is not a coupling";
    // The sensor is at z = 27.5, 2.5 from the trailer's coupling, which leaves a gap of 1.1.
    moveTo(t, {0, 0, 29.5f});
    EXPECT_FALSE(hitch->activeSelf()) << "the bodies are close, the couplings not yet";
    // With the truck at z = 27 and raised by 0.1, both centres coincide at height 1 and z = 25.
    moveTo(t, {0, 0.1f, 27});
    EXPECT_TRUE(hitch->activeSelf());
    moveTo(t, {0, 0, 40});
    EXPECT_FALSE(hitch->activeSelf());
}

}  // namespace
}  // namespace jobs_test
