// Two whole jobs on the real driving scene: at a depot the driver takes the board's job and
// hitches its trailer, comes into the destination city where its road meets the plaza (the
// road itself is driven end to end by the route test) and drives the rest on the cockpit's
// wheel and pedals. The first job is backed into the bay by hand, the second parked by the
// prompt's button; the store kept on disk holds the career afterwards.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "engine/app/application.h"
#include "engine/core/scene.h"
#include "engine/physics/rigidbody.h"
#include "engine/settings/save_file.h"
#include "engine/settings/settings.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "game/cockpit/dashboard_buttons.h"
#include "game/cockpit/guide_arrow.h"
#include "game/jobs/job_functions.h"
#include "game/jobs/payout.h"
#include "game/persistence/prefs.h"
#include "game/persistence/ts_tools.h"
#include "packages/vehicle/car_controller.h"
#include "packages/vehicle/settings.h"
#include "tests/game/jobs/board_scene.h"
#include "tests/game/jobs/scripted_driver.h"
#include "tests/game/jobs/take_job.h"

namespace jobs_test {
namespace {

class WholeJob : public BoardScene {
protected:
    WholeJob() {
        vehicle::Settings::Reset();
        Application::setPlatform(RuntimePlatform::Android);
        dir = std::filesystem::temp_directory_path() / ("longhaul-whole-job-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        Settings::use(openSaveStore(dir.string()));
        Prefs::FirstRun = false;
    }
    ~WholeJob() override {
        vehicle::Settings::Reset();
        std::filesystem::remove_all(dir);
    }
    void frames(int n) { step(n, 0.02f); }

    // At the depot of the city the truck is in, the driver takes the board's job to `wanted`
    // and backs under its trailer to hitch it.
    void takeAndHitch(const std::string& wanted) {
        const std::string city = Prefs::CurrentCity;
        auto* here = game::SceneComponent<game::OpenJobList>("Map/Cities/" + city + "/" + city + "Repair/Jobs");
        ASSERT_NE(here, nullptr) << "the depot of " << city << " is open";
        here->ShowList();
        step();
        const auto job = jobs_test::TakeJobTo(*board, wanted);
        ASSERT_TRUE(job) << city << "'s board offers a job to " << wanted;
        to = job->To;
        reward = job->Reward;
        km = job->Km;
        ASSERT_EQ(Prefs::Job::To.get(), to);
        game::SceneComponent<Button>("UI/SettingsPanel/Header/Resume")->Press();
        for (int i = 0; i < 600 && Time::timeScale() != 1; ++i) frames(1);
        driver = std::make_unique<ScriptedDriver>();
        if (!driver->cc->engineRunning) driver->db->OnClick("StartEngine");
        trailer = Scene::FindWithTag("Trailer");
        ASSERT_NE(trailer, nullptr);
        // Round to the trailer's nose and backed under it.
        ASSERT_TRUE(driver->comeUnder(trailer, [this] { frames(1); }))
            << "the hitch button shows, the truck at " << driver->position();
        driver->db->OnClick("ConnectTrailer");
        ASSERT_TRUE(Prefs::IsTrailerContacted);
        driver->letGo();
        driver->cruise = 55;
        frames(60);
    }

    // The coupled rig comes to where the route's road meets the destination's plaza, and
    // the driver drives on along the route until `until` says stop.
    void arriveAndDrive(const std::function<bool()>& until) {
        driver->readRoute();
        const Vector3 centre = game::SceneObject("Areas/Cities/" + to)->transform()->position();
        std::size_t at = 0;
        for (std::size_t i = 0; i + 1 < driver->path.size(); ++i)
            if (driver->path[i].road && ScriptedDriver::flat(driver->path[i].at, centre) < 300) {
                at = i;
                break;
            }
        ASSERT_GT(at, 0u) << "the route runs into " << to;
        const Vector3 p = driver->path[at].at, q = driver->path[at + 1].at;
        placeRig(p, ScriptedDriver::yaw(q - p));
        frames(30);
        driver->follow(driver->path);
        for (int i = 0; i < 50 * 120 && !until(); ++i) {
            if (!driver->drive()) break;
            frames(1);
            if (Prefs::Job::JobID != 0) cargo = Prefs::TrailerDamage;
        }
    }
    // Puts the coupled rig down so that the trailer stands at `at` facing `yaw`.
    void placeRig(Vector3 at, float yaw) {
        Transform* t = trailer->transform();
        Transform* truck = driver->cc->transform();
        const Quaternion turn = Quaternion::Euler(0, yaw, 0) * Quaternion::Inverse(t->rotation());
        const Vector3 truckOffset = turn * (truck->position() - t->position());
        t->setRotation(Quaternion::Euler(0, yaw, 0));
        t->setPosition({at.x, t->position().y, at.z});
        truck->setRotation(turn * truck->rotation());
        truck->setPosition(t->position() + truckOffset);
        for (auto* body : {trailer->GetComponent<Rigidbody>(), driver->cc->GetComponent<Rigidbody>()})
            if (body) body->velocity = {};
    }
    GameObject* area() const { return game::SceneObject("Areas/DeliverAreas/" + to); }
    GameObject* bay() const { return game::ChildAt(area(), "ParkSpot(Clone)"); }
    bool shown(const std::string& path) const {
        GameObject* g = game::SceneObject(path);
        return g && g->activeInHierarchy();
    }
    void finish() {
        ASSERT_TRUE(game::SceneObject("UI/JobDone")->activeSelf()) << "the results panel shows";
        frames(30);
        game::SceneComponent<game::JobFunctions>("UI/JobDone")->Continue();
        frames(5);
        EXPECT_EQ(Time::timeScale(), 1);
        EXPECT_EQ(Scene::FindWithTag("Trailer"), nullptr);
    }

    std::filesystem::path dir;
    std::unique_ptr<ScriptedDriver> driver;
    GameObject* trailer = nullptr;
    float reward = 0, cargo = 1;
    int km = 0;
    std::string to;
};

TEST_F(WholeJob, BackedIntoTheBayByHandThenParkedByThePromptPaysBothJobsAndKeepsTheCareer) {
    Time::setFixedDeltaTime(0.02f);
    Prefs::Money = 0;
    const int startLevel = Prefs::Level, startXp = Prefs::Xp;

    // Berlin -> Leipzig, backed in by hand.
    ASSERT_NO_FATAL_FAILURE(takeAndHitch("Leipzig"));
    const float firstReward = reward;
    const int firstKm = km;
    ASSERT_NE(bay(), nullptr) << "the route laid the bay";
    const Transform* b = bay()->transform();
    const Vector3 forward = b->forward(), right = b->right(), centre = b->position();
    // Into the delivery area along the route, where the prompt offers automatic parking...
    ASSERT_NO_FATAL_FAILURE(arriveAndDrive([&] { return driver->remaining() < 70; }));
    // ...past the bay beside it, nose away from it, until the rig stands straight...
    driver->cruise = 18;
    driver->follow(std::vector<Vector3>{driver->position(), centre + right * 6 + forward * 40, centre + right * 6 - forward * 48});
    bool offered = false, arrowAtBay = false;
    GameObject* arrow = game::SceneObject("Truck/Arrow");
    ASSERT_NE(arrow, nullptr);
    EXPECT_FALSE(arrow->activeSelf()) << "on the road the route shows the way";
    for (int i = 0; i < 50 * 90 && driver->drive(); ++i) {
        frames(1);
        offered = offered || shown("UI/Autopark/Bg/Button");
        arrowAtBay = arrowAtBay || (arrow->activeSelf() && arrow->GetComponent<game::GuideArrow>()->lookAtTarget.get() == b);
    }
    EXPECT_TRUE(offered) << "in the area the prompt offers automatic parking";
    EXPECT_TRUE(arrowAtBay) << "and the arrow points at the bay";
    ASSERT_LT(ScriptedDriver::flat(driver->position(), centre + right * 6 - forward * 48), 4) << "stopped beyond the bay";
    ASSERT_NE(Prefs::Job::JobID.get(), 0) << "driving past does not count";
    // ...then backs the trailer into the bay: the prompt's slider shows how near it is.
    const Vector3 from = trailer->transform()->position();
    bool sawSlider = false;
    auto* slider = game::SceneComponent<Slider>("UI/Autopark/Bg/Slider");
    ASSERT_NE(slider, nullptr);
    for (int i = 0; i < 50 * 90 && Prefs::Job::JobID != 0 && driver->reverse(trailer, from, centre); ++i) {
        cargo = Prefs::TrailerDamage;
        frames(1);
        // Still showing as the trailer nears the middle, the cab back in the area by then.
        sawSlider = sawSlider || (shown("UI/Autopark/Bg/Slider") && slider->value() > 0.8f);
    }
    driver->stop();
    ASSERT_EQ(Prefs::Job::JobID.get(), 0) << "parked by hand, the trailer at " << trailer->transform()->position()
                                          << " facing " << trailer->transform()->eulerAngles().y;
    EXPECT_TRUE(sawSlider) << "the slider showed the way in to the end";
    frames(2);
    EXPECT_FALSE(arrow->activeSelf()) << "parked: no more arrow";
    EXPECT_FLOAT_EQ(cargo, 1) << "nothing was hit on the way";
    const game::Payout first = game::ComputePayout(firstReward, cargo, false);
    EXPECT_NEAR(Prefs::Money.get(), firstReward + 100, 1.0f) << "the reward and the parking bonus";
    EXPECT_EQ(Prefs::CompetedJobs.get(), 1);
    const game::LevelGain afterFirst = game::GainExperience(startLevel, startXp, game::TsTools::XpToLevelUp(startLevel), first.totalXp);
    EXPECT_EQ(Prefs::Level.get(), afterFirst.level);
    EXPECT_EQ(Prefs::Xp.get(), afterFirst.xp);
    ASSERT_NO_FATAL_FAILURE(finish());
    for (int i = 0; i < 100; ++i) frames(1);
    EXPECT_EQ(Prefs::CurrentCity.get(), "Leipzig");

    // Leipzig -> Berlin from the depot where the first job ended, parked by the prompt.
    const float moneyBefore = Prefs::Money;
    const int xpBefore = Prefs::Xp, levelBefore = Prefs::Level;
    ASSERT_NO_FATAL_FAILURE(takeAndHitch("Berlin"));
    const float secondReward = reward;
    const int secondKm = km;
    ASSERT_NE(bay(), nullptr);
    cargo = 1;
    ASSERT_NO_FATAL_FAILURE(arriveAndDrive([&] { return shown("UI/Autopark/Bg/Button"); }));
    driver->stop();
    frames(50);
    ASSERT_TRUE(shown("UI/Autopark/Bg/Button")) << "the prompt offers automatic parking";
    EXPECT_NE(Prefs::Job::JobID.get(), 0);
    game::SceneComponent<Button>("UI/Autopark/Bg/Button")->Press();
    EXPECT_EQ(Prefs::Job::JobID.get(), 0);
    const game::Payout second = game::ComputePayout(secondReward, cargo, true);
    EXPECT_FLOAT_EQ(cargo, 1);
    EXPECT_NEAR(Prefs::Money.get(), moneyBefore + secondReward, 1.0f) << "no parking bonus";
    ASSERT_NO_FATAL_FAILURE(finish());
    const game::LevelGain afterSecond =
        game::GainExperience(levelBefore, xpBefore, game::TsTools::XpToLevelUp(levelBefore), second.totalXp);
    EXPECT_EQ(Debug::count(LogLevel::Error), 0);

    // What the store on disk keeps of the career.
    Settings::use(openSaveStore(dir.string()));
    EXPECT_NEAR(Prefs::Money.get(), first.total + second.total, 1.0f);
    EXPECT_NEAR(Prefs::MoneyEarnt.get(), first.total + second.total, 1.0f);
    EXPECT_EQ(Prefs::CompetedJobs.get(), 2);
    EXPECT_EQ(Prefs::Level.get(), afterSecond.level);
    EXPECT_EQ(Prefs::Xp.get(), afterSecond.xp);
    EXPECT_GE(Prefs::DistanceDriven.get(), firstKm + secondKm - 20) << "each job's km, give or take ten";
    EXPECT_LE(Prefs::DistanceDriven.get(), firstKm + secondKm + 18);
    EXPECT_EQ(Prefs::Job::JobID.get(), 0);
    EXPECT_FALSE(Prefs::IsTrailerContacted);
}

}  // namespace
}  // namespace jobs_test
