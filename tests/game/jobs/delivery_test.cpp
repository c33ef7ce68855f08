// A delivery completed on a small results panel: the worked payouts, levels, statistics,
// the job cleared, the parking prompt, slow motion, Continue and the doubling video.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/jobs/job_functions.h"
#include "game/online/rewarded_ads_manager.h"
#include "packages/ads/scripted_video_ads.h"
#include "game/jobs/payout.h"
#include "game/persistence/prefs.h"
#include "packages/hostbridge/host_application.h"
#include "packages/hostbridge/host_bridge.h"
#include "tests/support/fixture.h"

namespace {

using namespace engine;
using game::JobFunctions;
using game::Prefs;

// At a reward of 1000, parking by hand adds 100 and lost condition takes up to 200. Half condition
// parked automatically gives 1000 - 100 = 900. A condition of -0.4 counts as 0 and gives 1000 -
// 200 = 800, not 720. The XP follows the same pattern: 166.67, plus 100 for parking by hand, less
// up to 66.67 for damage.
TEST(Payout, WorkedPayouts) {
    struct Case {
        float reward, condition;
        bool autoPark;
        float total, xp;
    };
    for (const Case& c : {Case{1000, 1, false, 1100, 266.67f}, Case{1000, 0.5f, true, 900, 133.33f},
                          Case{1000, -0.4f, true, 800, 100}, Case{1000, 0, false, 900, 200}}) {
        SCOPED_TRACE(c.condition);
        const game::Payout p = game::ComputePayout(c.reward, c.condition, c.autoPark);
        // The XP tolerance is wider because the expected values are rounded to two decimals.
        EXPECT_NEAR(p.total, c.total, 1e-3);
        EXPECT_NEAR(p.totalXp, c.xp, 1e-2);
    }
}

// The gain is cut toward zero before it is added: 266.9 counts as 266, and -33.3 as -33, so 50
// becomes 17. Every level gained costs the requirement passed in, even when several are gained at
// once: 100 + 3000 = 3100, less 1400 twice, leaves 300 and raises level 3 to 5.
TEST(Payout, LevelsAreGainedAgainstTheOldRequirement) {
    struct Case {
        int level, xp, requirement;
        float gained;
        int newLevel, newXp, raised;
    };
    for (const Case& c : {Case{1, 900, 1000, 266.67f, 2, 166, 1}, Case{1, 0, 1000, 266.9f, 1, 266, 0},
                          Case{3, 100, 1400, 3000, 5, 300, 2}, Case{2, 50, 1200, -33.3f, 2, 17, 0}}) {
        const game::LevelGain g = game::GainExperience(c.level, c.xp, c.requirement, c.gained);
        EXPECT_EQ(g.level, c.newLevel);
        EXPECT_EQ(g.xp, c.newXp);
        EXPECT_EQ(g.levelsRaised, c.raised);
    }
}

// Takes the place of the real host and drops each call, so a delivery can run with no application
// around it.
class SilentHost : public hostbridge::HostApplication {
public:
    void Call(const std::string&) override {}
};

class Delivery : public testing_support::EngineTest {
protected:
    // Walks the path and creates each part that is missing, so it serves both to build the panel
    // and to read it back. It does not return null. A path in a check must be spelt as in SetUp,
    // since an unknown one yields a new object without the expected component.
    static GameObject* at(GameObject* root, const std::string& path) {
        GameObject* parent = root;
        std::size_t start = 0;
        for (;;) {
            const std::size_t slash = path.find('/', start);
            // For the last part slash is npos; the count is then far too large and substr stops at
            // the end of the path.
            const std::string name = path.substr(start, slash - start);
            Transform* t = parent->transform()->Find(name);
            if (!t) {
                GameObject* g = GameObject::Create(name);
                g->transform()->SetParent(parent->transform(), false);
                t = g->transform();
            }
            parent = t->gameObject();
            if (slash == std::string::npos) return parent;
            start = slash + 1;
        }
    }
    // Adds a component on each call, so use it once for each path and read the widget back through
    // at() or text().
    template <class T>
    T* widget(GameObject* root, const std::string& path) {
        return at(root, path)->AddComponent<T>();
    }

    void SetUp() override {
        hostbridge::HostBridge::Instance().UseHost(std::make_unique<SilentHost>());
        ui = GameObject::Create("UI");
        panel = at(ui, "JobDone");
        // The panel starts hidden, so the tests can tell that completing a delivery is what shows
        // it.
        panel->SetActive(false);
        jf = panel->AddComponent<JobFunctions>();
        ring = widget<Image>(panel, "Panel/Top/Logo/Ring");
        for (const char* p : {"Panel/Top/XP", "Panel/Top/Lvl", "Panel/Top/Dist/Text", "Panel/Top/Time/Text",
                              "Panel/Content/Reward", "Panel/Content/Park", "Panel/Content/Damage",
                              "Panel/Content/Total", "Panel/Content/RewardXP", "Panel/Content/ParkXP",
                              "Panel/Content/DamageXP", "Panel/Content/TotalXP", "Panel/Double/Text"})
            widget<Text>(panel, p);
        // The object is already there as the parent of Panel/Double/Text; this puts the button on
        // it.
        doubleButton = widget<Button>(panel, "Panel/Double");
        prompt = at(ui, "Autopark");
        for (const char* p : {"Bg/Wrong", "Bg/Button", "Bg/Slider"}) at(prompt, p);
        currentJob = widget<Text>(ui, "DashBoard/BottomBg/CurrentJob");
        currentJob->text = "前往 Leipzig";
        GameObject* areas = GameObject::Create("Areas");
        bay = at(areas, "DeliverAreas/Leipzig/ParkSpot(Clone)");
        depot = at(GameObject::Create("Map"), "Cities/Leipzig/LeipzigRepair/Jobs");
        depot->SetActive(false);
        trailer = GameObject::Create("CurtainSide(Clone)");
        // The tag is how the trailer is found again, as its name carries the model and the clone
        // suffix.
        trailer->setTag("Trailer");
        engineSound = GameObject::Create("Engine")->AddComponent<AudioSource>();

        Prefs::Job::JobID = 7;
        Prefs::Job::From = "Berlin";
        Prefs::Job::To = "Leipzig";
        Prefs::Job::Reward = 1000;
        Prefs::Job::Km = 190;
        Prefs::CurrentCity = "Leipzig";
        Prefs::IsTrailerContacted = true;
        Prefs::Money = 5000;
        Prefs::Level = 1;
        // The first level needs 1000, so 900 lets one delivery cross it: 900 + 266 - 1000 = 166.
        Prefs::Xp = 900;
        step();
    }
    std::string text(const std::string& path) { return at(panel, path)->GetComponent<Text>()->text; }

    GameObject *ui = nullptr, *panel = nullptr, *prompt = nullptr, *bay = nullptr, *depot = nullptr, *trailer = nullptr;
    JobFunctions* jf = nullptr;
    Image* ring = nullptr;
    Button* doubleButton = nullptr;
    Text* currentJob = nullptr;
    AudioSource* engineSound = nullptr;
};

// Starting from 5000, the payout of 1000 + 100 for parking by hand gives 6100. The job, trailer
// and depot state is checked before a frame is stepped, so AutoPark itself must have settled it.
TEST_F(Delivery, ParkedByHandPaysTheBonusRaisesTheLevelAndClearsTheJobBeforeThePanelShows) {
    jf->AutoPark(false);
    EXPECT_FLOAT_EQ(Prefs::Money.get(), 6100);
    EXPECT_EQ(Prefs::Level.get(), 2);
    EXPECT_EQ(Prefs::Xp.get(), 166);
    EXPECT_EQ(Prefs::CompetedJobs.get(), 1);
    EXPECT_FLOAT_EQ(Prefs::MoneyEarnt.get(), 1100);
    // The distance added is not exactly the job's 190 km but may differ a little, so a range is
    // checked.
    EXPECT_GE(Prefs::DistanceDriven.get(), 180);
    EXPECT_LE(Prefs::DistanceDriven.get(), 199);
    EXPECT_EQ(Prefs::Job::JobID.get(), 0);
    EXPECT_FALSE(Prefs::IsTrailerContacted.get());
    // The value is the condition that is left: 1 is an undamaged trailer, ready for the next job.
    EXPECT_EQ(Prefs::TrailerDamage.get(), 1);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FALSE(prompt->activeSelf());
    EXPECT_TRUE(depot->activeSelf()) << "the city's depot offers jobs again";
    EXPECT_EQ(currentJob->text, "");
    EXPECT_EQ(text("Panel/Top/Lvl"), "Lvl 1") << "the ring animates the level-up from the old level";
    EXPECT_EQ(text("Panel/Content/Park"), "€ 100");
    EXPECT_EQ(text("Panel/Double/Text"), "双倍奖励");
    EXPECT_TRUE(doubleButton->interactable);
    // An object that is destroyed at the end of a frame can still be found before it, so the
    // parking bay is looked for after a step.
    step();
    EXPECT_EQ(Scene::Find("Areas/DeliverAreas/Leipzig/ParkSpot(Clone)"), nullptr);
}

// Half condition costs 100 and automatic parking earns no bonus: 5000 + 900 = 5900. The XP of
// 133.33 is stored as 133, and the parking lines show a dash instead of a zero.
TEST_F(Delivery, AutomaticParkingWithHalfTheCargoLost) {
    Prefs::TrailerDamage = 0.5f;
    Prefs::Xp = 0;
    jf->AutoPark(true);
    EXPECT_FLOAT_EQ(Prefs::Money.get(), 5900);
    EXPECT_EQ(Prefs::Xp.get(), 133);
    EXPECT_EQ(text("Panel/Content/Park"), "-");
    EXPECT_EQ(text("Panel/Content/ParkXP"), "-");
}

TEST_F(Delivery, SlowMotionBehindThePanelAndContinueRestoresClockSoundAndPhysicsStep) {
    // Read before the delivery changes it, so that Continue can be checked against the step the
    // drive was using.
    const float driveStep = Time::fixedDeltaTime();
    jf->AutoPark(false);
    step(30);  // 0.5 s: past the 0.35 s wait
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.02f);
    // 0.02 times 0.02 s: the physics step shrinks with the clock, so physics still moves smoothly
    // in slow motion.
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.0004f);
    EXPECT_TRUE(engineSound->mute);
    // At a time scale of 0.02 these 600 frames are just 0.2 s of game time, so a ring that ran on
    // scaled time would not be done.
    step(600);  // ten seconds of real time: the ring runs on it
    EXPECT_EQ(text("Panel/Top/Lvl"), "Lvl 2");
    EXPECT_EQ(text("Panel/Top/XP"), "166 / 1200");
    EXPECT_FALSE(jf->startAnimate);
    jf->Continue();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), driveStep);
    EXPECT_FALSE(engineSound->mute);
    EXPECT_FALSE(panel->activeSelf());
    step();
    EXPECT_EQ(Scene::FindWithTag("Trailer"), nullptr);
}

// Continue comes inside the 0.35 s wait. The 60 frames run well past it, so a slow motion still
// pending would show up here as a slowed clock and a muted engine behind a closed panel.
TEST_F(Delivery, ContinueBeforeTheSlowMotionStartsLeavesTheClockRunning) {
    jf->AutoPark(false);
    jf->Continue();
    step(60);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(engineSound->mute);
}

// 5000 + 1100 + 1100 = 7200, and the second call adds nothing. The earnings statistic stays at
// 1100 although the panel shows the doubled total.
TEST_F(Delivery, DoublingPaysOnceAndIsNotCountedAsEarnt) {
    jf->AutoPark(false);
    jf->DoubleReward();
    jf->DoubleReward();
    EXPECT_FLOAT_EQ(Prefs::Money.get(), 7200);
    EXPECT_FLOAT_EQ(Prefs::MoneyEarnt.get(), 1100);
    EXPECT_EQ(text("Panel/Double/Text"), "双倍");
    EXPECT_FALSE(doubleButton->interactable);
    EXPECT_EQ(text("Panel/Content/Total"), "€ 2,200");
}

TEST_F(Delivery, TheRewardedVideoForTheDoublingPaysItOnceOnTheResultsPanel) {
    auto& client = ads::RewardBasedVideoAd::Instance().UseClient<ads::ScriptedVideoAds>();
    // The answer is chosen before the manager is switched on, so a video it asks for at its start
    // is loaded.
    client.loadAnswer = ads::ScriptedVideoAds::LoadAnswer::Succeed;
    GameObject* video = at(at(GameObject::Create("Assets"), "Ads"), "RewardedVideo");
    // Off while the manager is added, then on, so the manager starts with the scripted client in
    // place.
    video->SetActive(false);
    auto* manager = video->AddComponent<game::RewardedAdsManager>();
    video->SetActive(true);
    step();
    jf->AutoPark(false);
    ASSERT_TRUE(panel->activeInHierarchy());
    // The type tells the manager which reward the video is for; here it must reach the doubling on
    // the open results panel.
    manager->type = "Double";
    manager->ShowAd();
    client.WatchToEnd();
    client.Close();
    EXPECT_FLOAT_EQ(Prefs::Money.get(), 7200) << "the payout and its double";
    EXPECT_EQ(text("Panel/Double/Text"), "双倍");
}

// With no payout made yet there is nothing to double, so the money stays at 5000.
TEST_F(Delivery, DoublingBeforeAnyDeliveryPaysNothing) {
    jf->DoubleReward();
    EXPECT_FLOAT_EQ(Prefs::Money.get(), 5000);
}

TEST_F(Delivery, ParkingPromptStates) {
    struct Case {
        const char* state;
        bool wrong, button, slider;
    };
    for (const Case& c : {Case{"slider", false, false, true}, Case{"wrong", true, false, false},
                          Case{"button", false, true, false}, Case{"", false, true, false}}) {
        SCOPED_TRACE(c.state);
        // Hidden before each case, so ShowParkUi itself has to bring the prompt back. The parts
        // keep their state from the case before, which checks that the old one is switched off. An
        // empty state shows the button.
        prompt->SetActive(false);
        jf->ShowParkUi(c.state);
        EXPECT_TRUE(prompt->activeSelf());
        EXPECT_EQ(at(prompt, "Bg/Wrong")->activeSelf(), c.wrong);
        EXPECT_EQ(at(prompt, "Bg/Button")->activeSelf(), c.button);
        EXPECT_EQ(at(prompt, "Bg/Slider")->activeSelf(), c.slider);
    }
}

}  // namespace
