// A whole job on the real driving scene: depot, offer, take, hitch, the rig brought to the
// destination's delivery area, then the bay. The road itself is driven by the route test.
#include <gtest/gtest.h>

#include "engine/app/application.h"
#include "engine/core/scene.h"
#include "engine/physics/rigidbody.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "game/cockpit/dashboard_buttons.h"
#include "game/jobs/job_functions.h"
#include "game/jobs/payout.h"
#include "game/persistence/ts_tools.h"
#include "game/persistence/prefs.h"
#include "packages/vehicle/car_controller.h"
#include "packages/vehicle/settings.h"
#include "tests/game/jobs/board_scene.h"

namespace jobs_test {
namespace {

class WholeJob : public BoardScene {
protected:
    WholeJob() {
        vehicle::Settings::Reset();
        Application::setPlatform(RuntimePlatform::Android);
        Prefs::FirstRun = false;
    }
    ~WholeJob() override { vehicle::Settings::Reset(); }
    void frames(int n) { step(n, 0.02f); }

    // Takes the board's job to Leipzig and hitches its trailer at the depot.
    void takeAndHitch() {
        openFromDepot();
        const game::JobList::Job* job = nullptr;
        for (const auto& j : board->jobs)
            if (!job || j.To == "Leipzig") job = &j;
        ASSERT_NE(job, nullptr);
        to = job->To;
        Prefs::Level = std::max(Prefs::Level.get(), job->RequiredLevel);
        Prefs::SetTruckBought(job->Name);
        reward = job->Reward;
        board->ShowJob(job->JobID, false);
        takeButton()->Press();
        if (auto* sure = game::ComponentAt<Button>(nav, "Jobs/Warn/Sure/Yes")) sure->Press();
        ASSERT_EQ(Prefs::Job::To.get(), to);
        game::SceneComponent<Button>("UI/SettingsPanel/Header/Resume")->Press();
        for (int i = 0; i < 600 && Time::timeScale() != 1; ++i) frames(1);
        cc = Scene::FindObjectOfType<vehicle::CarController>();
        trailer = Scene::FindWithTag("Trailer");
        ASSERT_TRUE(cc && trailer);
        Transform* truck = cc->transform();
        truck->setRotation(trailer->transform()->rotation());
        truck->setPosition(truck->position() + trailer->transform()->Find("Static/ConnectPoint")->position() -
                           truck->Find("Static/ConnectPoint")->position());
        frames(10);
        game::SceneComponent<game::DashboardButtons>("UI/DashBoard")->OnClick("ConnectTrailer");
        ASSERT_TRUE(Prefs::IsTrailerContacted);
    }
    // Puts the coupled rig down so that the trailer stands at `at` facing `yaw`.
    void placeRig(Vector3 at, float yaw) {
        Transform* t = trailer->transform();
        Transform* truck = cc->transform();
        const Quaternion turn = Quaternion::Euler(0, yaw, 0) * Quaternion::Inverse(t->rotation());
        const Vector3 truckOffset = turn * (truck->position() - t->position());
        t->setRotation(Quaternion::Euler(0, yaw, 0));
        t->setPosition({at.x, t->position().y, at.z});
        truck->setRotation(turn * truck->rotation());
        truck->setPosition(t->position() + truckOffset);
        for (auto* body : {trailer->GetComponent<Rigidbody>(), cc->GetComponent<Rigidbody>()})
            if (body) body->velocity = {};
    }

    vehicle::CarController* cc = nullptr;
    GameObject* trailer = nullptr;
    float reward = 0;
    std::string to;
};

TEST_F(WholeJob, ParkedByHandThenByThePromptPaysBothJobsAndCountsThem) {
    Time::setFixedDeltaTime(0.02f);
    Prefs::Money = 0;
    takeAndHitch();
    const float firstReward = reward;
    GameObject* area = game::SceneObject("Areas/DeliverAreas/" + to);
    GameObject* bay = game::ChildAt(area, "ParkSpot(Clone)");
    ASSERT_NE(bay, nullptr) << "the route laid the bay";
    // Backed into the bay: the trailer against the bay's direction over its centre.
    placeRig(bay->transform()->position(), bay->transform()->eulerAngles().y + 180);
    for (int i = 0; i < 100 && Prefs::Job::JobID != 0; ++i) frames(1);
    ASSERT_EQ(Prefs::Job::JobID.get(), 0) << "parked by hand";
    EXPECT_NEAR(Prefs::Money.get(), firstReward + 100, 1.0f);
    EXPECT_EQ(Prefs::CompetedJobs.get(), 1);
    EXPECT_TRUE(game::SceneObject("UI/JobDone")->activeSelf());
    game::SceneComponent<game::JobFunctions>("UI/JobDone")->Continue();
    frames(5);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(Scene::FindWithTag("Trailer"), nullptr);

    // The next job from Berlin again, parked by the prompt's button in Leipzig's area.
    const float moneyBefore = Prefs::Money;
    const int xpBefore = Prefs::Xp, levelBefore = Prefs::Level;
    takeAndHitch();
    if (HasFatalFailure()) return;
    const float secondReward = reward;
    area = game::SceneObject("Areas/DeliverAreas/" + to);
    bay = game::ChildAt(area, "ParkSpot(Clone)");
    ASSERT_NE(bay, nullptr);
    placeRig(area->transform()->position() + Vector3(8, 0, 0), bay->transform()->eulerAngles().y);
    for (int i = 0; i < 50 && !game::SceneObject("UI/Autopark")->activeSelf(); ++i) frames(1);
    ASSERT_TRUE(game::SceneObject("UI/Autopark")->activeSelf()) << "the prompt offers automatic parking";
    game::SceneComponent<Button>("UI/Autopark/Bg/Button")->Press();
    EXPECT_EQ(Prefs::Job::JobID.get(), 0);
    EXPECT_NEAR(Prefs::Money.get(), moneyBefore + secondReward, 1.0f) << "no parking bonus";
    EXPECT_EQ(Prefs::CompetedJobs.get(), 2);
    EXPECT_NEAR(Prefs::MoneyEarnt.get(), firstReward + 100 + secondReward, 1.0f);
    EXPECT_GT(Prefs::DistanceDriven.get(), 0);
    const int gained = static_cast<int>(secondReward / 6);
    const game::LevelGain expected = game::GainExperience(levelBefore, xpBefore, game::TsTools::XpToLevelUp(levelBefore), secondReward / 6);
    EXPECT_GT(gained, 0);
    EXPECT_EQ(Prefs::Level.get(), expected.level);
    EXPECT_EQ(Prefs::Xp.get(), expected.xp);
    EXPECT_EQ(Debug::count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace jobs_test
