// The autopilot plays a career on the game's own content from a new save: five deliveries
// between cities, with everything it did reaching the store as its diary says; a second
// run on the save it left carries the career on.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "engine/app/application.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/math/random.h"
#include "engine/settings/save_file.h"
#include "engine/settings/settings.h"
#include "engine/time/datetime.h"
#include "engine/time/time.h"
#include "game/autopilot/autopilot.h"
#include "game/jobs/payout.h"
#include "game/persistence/prefs.h"
#include "game/persistence/ts_tools.h"
#include "packages/vehicle/settings.h"
#include "tests/support/content_scene.h"
#include "tests/support/fixture.h"

namespace {

using namespace engine;
using game::Prefs;
using game::autopilot::Autopilot;
using game::autopilot::CareerLog;

constexpr float Dt = 0.02f;
constexpr double GameHours = 3;  // far more than five mean jobs take

class Career : public testing_support::EngineTest {
protected:
    Career() {
        vehicle::Settings::Reset();
        Application::setPlatform(RuntimePlatform::Android);
        DateTime::setNowProvider([] { return DateTime::Make(2026, 12, 24, 12); });
        // One career, the same each run (as --seed 1 starts it).
        Random::InitState(1);
        dir = std::filesystem::temp_directory_path() / ("longhaul-autopilot-career-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    ~Career() override {
        DateTime::setNowProvider(nullptr);
        vehicle::Settings::Reset();
        std::filesystem::remove_all(dir);
    }

    // The driving scene on the save in dir, with the autopilot aboard; before runs first on
    // the opened save.
    Autopilot* startGame(Runtime& runtime, int jobs, const std::function<void()>& before = {}) {
        Settings::use(openSaveStore(dir.string()));
        if (before) before();
        if (!testing_support::LoadContentScene("Main").empty()) return nullptr;
        Time::setFixedDeltaTime(Dt);
        GameObject* driver = GameObject::Create("Autopilot");
        DontDestroyOnLoad(driver);
        auto* autopilot = driver->AddComponent<Autopilot>();
        autopilot->jobLimit = jobs;
        runtime.StepFrames(1, Dt);
        return autopilot;
    }
    // Plays until the autopilot has delivered its jobs and asked the game to quit (or the
    // clock runs out).
    static void play(Runtime& runtime, Autopilot* autopilot, int jobs) {
        const double until = Time::time() + GameHours * 3600;
        while ((autopilot->delivered() < jobs || !runtime.isQuitting()) && Time::time() < until)
            runtime.StepFrames(1, Dt);
    }

    std::filesystem::path dir;
};

TEST_F(Career, FiveDeliveriesFromANewSaveReachTheStoreAsLoggedAndTheNextRunGoesOn) {
    Autopilot* autopilot = startGame(rt, 5);
    ASSERT_NE(autopilot, nullptr);
    const float startMoney = Prefs::Money;
    play(rt, autopilot, 5);
    const CareerLog& log = autopilot->log();
    ASSERT_EQ(log.deliveries().size(), 5u) << "after " << Time::time() / 60 << " min: " << log.summary(Time::time());

    // Between cities, each job taken where the last one ended.
    int km = 0;
    game::LevelGain career{1, 0, 0};
    for (std::size_t i = 0; i < log.deliveries().size(); ++i) {
        const CareerLog::Delivery& d = log.deliveries()[i];
        EXPECT_NE(d.from, d.to);
        if (i > 0) {
            EXPECT_EQ(d.from, log.deliveries()[i - 1].to);
        }
        EXPECT_GT(d.money, 0);
        km += d.km;
        career = game::GainExperience(career.level, career.xp, game::TsTools::XpToLevelUp(career.level), d.xp);
    }
    // The store says what the diary says.
    EXPECT_EQ(Prefs::CompetedJobs.get(), 5);
    EXPECT_NEAR(Prefs::Money.get(), startMoney + log.paidIn() - log.spent(), 1.0f);
    EXPECT_NEAR(Prefs::MoneyEarnt.get(), log.paidIn(), 1.0f);
    EXPECT_EQ(Prefs::Level.get(), career.level);
    EXPECT_EQ(Prefs::Xp.get(), career.xp);
    EXPECT_GT(Prefs::Level.get(), 1) << "five deliveries raise a new driver's level";
    EXPECT_NEAR(Prefs::DistanceDriven.get(), km, 10 * 5) << "each delivery counts its job's km, give or take 10";
    EXPECT_EQ(Prefs::Job::JobID.get(), 0);
    EXPECT_TRUE(rt.isQuitting()) << "the autopilot asks to quit after its deliveries";
    const std::string lastCity = log.deliveries().back().to;
    const int levelAfter = Prefs::Level, jobsAfter = Prefs::CompetedJobs;
    const float moneyAfter = Prefs::Money;
    rt.Quit();

    // The next start on that save: the career goes on from where the truck was left.
    {
        Runtime again;
        Autopilot* next = startGame(again, 1);
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(Prefs::CompetedJobs.get(), jobsAfter);
        play(again, next, 1);
        ASSERT_EQ(next->delivered(), 1) << next->log().summary(Time::time());
        EXPECT_EQ(next->log().deliveries().front().from, lastCity);
        EXPECT_EQ(Prefs::CompetedJobs.get(), jobsAfter + 1);
        EXPECT_GE(Prefs::Level.get(), levelAfter);
        EXPECT_NEAR(Prefs::Money.get(), moneyAfter + next->log().paidIn() - next->log().spent(), 1.0f);
        again.Quit();
    }
    EXPECT_EQ(Debug::count(LogLevel::Error), 0);
}

TEST_F(Career, WithTheMoneyForItTheNextTruckIsBoughtAfterADeliveryAndDriven) {
    Autopilot* autopilot = startGame(rt, 2, [] {
        Prefs::Money = 200000.0f;
        Prefs::Level = 5;
    });
    ASSERT_NE(autopilot, nullptr);
    play(rt, autopilot, 2);
    ASSERT_EQ(autopilot->delivered(), 2) << autopilot->log().summary(Time::time());
    EXPECT_TRUE(Prefs::GetTruckBought("Daf")) << "the first truck of the catalogue not yet owned";
    EXPECT_EQ(Prefs::CurrentTruck.get(), "Daf") << "and it is driven";
    EXPECT_TRUE(Debug::contains("Autopilot: bought the Daf for 50000"));
    EXPECT_NEAR(Prefs::Money.get(), 200000 + autopilot->log().paidIn() - autopilot->log().spent(), 1.0f);
    EXPECT_EQ(Prefs::CompetedJobs.get(), 2);
    EXPECT_EQ(Debug::count(LogLevel::Error), 0);
}

}  // namespace
