// Wear from collisions: the truck's gauge and condition, the wreck and the engine warning,
// the cargo's condition, the cooldown, road contacts and the accident achievements.
#include <gtest/gtest.h>

#include "engine/core/layers.h"
#include "engine/core/scene.h"
#include "engine/physics/collision.h"
#include "engine/settings/settings.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/cockpit/dashboard_buttons.h"
#include "game/cockpit/truck_damage.h"
#include "game/persistence/keys.h"
#include "game/persistence/prefs.h"
#include "packages/gameservices/game_services.h"
#include "tests/support/fixture.h"

namespace {

using namespace engine;
using game::Prefs;
using game::TruckDamage;
namespace Keys = game::Keys;

// Collisions are made by hand and passed straight to OnCollisionEnter, so impact speeds are exact
// and no physics or game scene is involved. SetUp builds a small tree of dashboard objects, one
// truck and one trailer; a hit then shows up as gauge fill, stored condition and panels switched
// on or off. A counted hit opens a cooldown of about 3 s, which is why most tests step time
// between hits. The accident tests add a signed-in game service and look at the flags stored once
// a report is confirmed.
class TruckDamageTest : public testing_support::EngineTest {
protected:
    // Names and nesting matter here: together they form paths such as
    // UI/DashBoard/TruckDamage/Radial, the same ones the game's own scene has.
    static GameObject* child(GameObject* parent, const std::string& name, bool active = true) {
        GameObject* g = GameObject::Create(name);
        g->transform()->SetParent(parent->transform(), false);
        g->SetActive(active);
        return g;
    }

    void SetUp() override {
        // The layer gets its name before the damage components are created; the first test checks
        // that the truck comes out with layer 11.
        LayerMask::SetLayerName(11, "Road");
        GameObject* ui = GameObject::Create("UI");
        dash = child(ui, "DashBoard");
        buttons = dash->AddComponent<game::DashboardButtons>();
        GameObject* gauges = child(dash, "TruckDamage");
        gauge = child(gauges, "Radial")->AddComponent<Image>();
        message = child(gauges, "Message", false);
        messageText = child(child(message, "Image"), "Text")->AddComponent<Text>();
        wreck = child(gauges, "Wreck", false);
        GameObject* bottom = child(dash, "BottomBg");
        cargoNotice = child(bottom, "CargoDamage", false);
        currentJob = child(bottom, "CurrentJob");
        truck = GameObject::Create("Truck")->AddComponent<TruckDamage>();
        trailer = GameObject::Create("Trailer")->AddComponent<TruckDamage>();
        // Set before the first frame, so the component already counts as a trailer when that frame
        // runs.
        trailer->isTrailer = true;
        other = GameObject::Create("Car");
        road = GameObject::Create("Road");
        road->setLayer(11);
        step();
    }

    void hit(TruckDamage* d, float speed, GameObject* with = nullptr) {
        Collision c;
        // Without a partner the hit is against the plain car, which is not on the road layer.
        c.gameObject = with ? with : other;
        c.relativeVelocity = Vector3(0, 0, speed);
        d->OnCollisionEnter(c);
    }
    // Past the cooldown.
    void wait(float seconds) { step(static_cast<int>(seconds * 60) + 2); }

    GameObject *dash = nullptr, *message = nullptr, *wreck = nullptr, *cargoNotice = nullptr, *currentJob = nullptr;
    GameObject *other = nullptr, *road = nullptr;
    game::DashboardButtons* buttons = nullptr;
    Image* gauge = nullptr;
    Text* messageText = nullptr;
    TruckDamage *truck = nullptr, *trailer = nullptr;
};

TEST_F(TruckDamageTest, TruckConditionFallsWithImpactSpeedAndIsStored) {
    EXPECT_EQ(truck->layer, 11);
    // The truck loses its impact speed divided by 800: 8 costs 0.01, so a full gauge falls to
    // 0.99.
    hit(truck, 8);
    EXPECT_NEAR(gauge->fillAmount(), 0.99f, 1e-6);
    EXPECT_NEAR(Prefs::TruckDamage.get(), 0.99f, 1e-6);
    EXPECT_FALSE(wreck->activeSelf());
    EXPECT_FALSE(message->activeSelf());
}

TEST_F(TruckDamageTest, ConditionAtOrBelowTheFloorWrecksTheTruckOnce) {
    struct Case {
        float before, speed, after;
        bool wrecked;
    };
    // The first two cases straddle the floor: 0.055 - 0.01 = 0.045 is a wreck and drops to 0,
    // while 0.07 - 0.01 = 0.06 drives on. In the third a loss of 1.0 from 0.3 would be negative
    // and ends at 0.
    for (const Case& c : {Case{0.055f, 8, 0, true}, Case{0.07f, 8, 0.06f, false}, Case{0.3f, 800, 0, true}}) {
        SCOPED_TRACE(c.before);
        gauge->setFillAmount(c.before);
        wreck->SetActive(false);
        // The cases share one truck, so the marks of the last wreck are cleared. Setting getDamage
        // reopens the truck for damage without waiting out the cooldown.
        buttons->isWreckOrFuelOut = false;
        truck->isRescueShowing = false;
        truck->getDamage = true;
        hit(truck, c.speed);
        EXPECT_NEAR(gauge->fillAmount(), c.after, 1e-5);
        EXPECT_EQ(wreck->activeSelf(), c.wrecked);
        EXPECT_EQ(buttons->isWreckOrFuelOut, c.wrecked);
    }
}

TEST_F(TruckDamageTest, EngineWarningShowsOnceBelowThirtyPercentAndHidesAfterTenSeconds) {
    // 0.31 - 16/800 = 0.29, just under the 0.3 limit. The later hit leaves 0.28, still under it,
    // and comes after the cooldown, so only the warning already given keeps the message hidden.
    gauge->setFillAmount(0.31f);
    hit(truck, 16);
    EXPECT_TRUE(message->activeSelf());
    EXPECT_EQ(messageText->text, "发动机需要修理!");
    wait(10);
    EXPECT_FALSE(message->activeSelf());
    hit(truck, 8);
    EXPECT_FALSE(message->activeSelf()) << "the warning is given once per drive";
}

TEST_F(TruckDamageTest, NoEngineWarningOnceWrecked) {
    // 0.05 - 0.01 = 0.04 is under the warning limit and under the wreck floor at once; the wreck
    // takes precedence.
    gauge->setFillAmount(0.05f);
    hit(truck, 8);
    ASSERT_TRUE(wreck->activeSelf());
    EXPECT_FALSE(message->activeSelf());
}

TEST_F(TruckDamageTest, SecondHitInsideTheCooldownIsIgnoredWhole) {
    hit(truck, 80);
    wait(1);
    hit(truck, 80);
    EXPECT_NEAR(gauge->fillAmount(), 0.9f, 1e-5);
    // The two waits make 184 frames, just over 3 s from the first hit. That the third hit counts
    // shows that the ignored one did not restart the cooldown.
    wait(2);
    hit(truck, 80);
    EXPECT_NEAR(gauge->fillAmount(), 0.8f, 1e-5);
}

TEST_F(TruckDamageTest, RoadContactClosesTheCooldownWithoutDamage) {
    hit(truck, 40, road);
    EXPECT_EQ(gauge->fillAmount(), 1);
    hit(truck, 40);
    EXPECT_EQ(gauge->fillAmount(), 1) << "a hit within 3 s of a road contact is ignored";
    wait(3);
    hit(truck, 40);
    EXPECT_NEAR(gauge->fillAmount(), 0.95f, 1e-5);
}

TEST_F(TruckDamageTest, CargoLosesConditionAboveThreeMetresPerSecond) {
    hit(trailer, 3);
    EXPECT_EQ(Prefs::TrailerDamage.get(), 1);
    EXPECT_FALSE(cargoNotice->activeSelf());
    wait(3);
    // An impact of 10 costs the cargo 0.01, as much as the truck loses at 8.
    hit(trailer, 10);
    EXPECT_NEAR(Prefs::TrailerDamage.get(), 0.99f, 1e-6);
    EXPECT_TRUE(cargoNotice->activeSelf());
    EXPECT_FALSE(currentJob->activeSelf());
    EXPECT_EQ(gauge->fillAmount(), 1) << "the trailer leaves the truck's gauge alone";
    // The notice and the job line take turns in the bottom bar: while one is shown the other is
    // hidden, and the job line returns after the wait.
    wait(3);
    EXPECT_FALSE(cargoNotice->activeSelf());
    EXPECT_TRUE(currentJob->activeSelf());
    wait(3);
    hit(trailer, 1500);
    EXPECT_EQ(Prefs::TrailerDamage.get(), 0) << "wrecked cargo must not read back as intact";
}

class AccidentTest : public TruckDamageTest {
protected:
    void SetUp() override {
        TruckDamageTest::SetUp();
        auto& services = gameservices::GameServices::Instance();
        services.Authenticate([](bool) {});
        step(2);
    }
    // n counted truck accidents, each past the cooldown.
    void accidents(int n) {
        for (int i = 0; i < n; ++i) {
            // 4/800 costs only 0.005, so even eleven accidents leave the gauge near 0.945, far
            // from a wreck.
            hit(truck, 4);
            wait(3);
        }
    }
};

TEST_F(AccidentTest, TenthTruckAccidentReportsCarelessDriverAndTrailerHitsDoNotCount) {
    // Twelve trailer hits are more than the ten needed, so if they counted, the flag would already
    // be set at the check after the truck's ninth accident.
    for (int i = 0; i < 12; ++i) {
        hit(trailer, 20);
        wait(3);
    }
    accidents(9);
    EXPECT_EQ(Settings::GetInt(Keys::CarelessDriverReported), 0);
    accidents(1);
    EXPECT_EQ(truck->accTimes, 10);
    EXPECT_EQ(Settings::GetInt(Keys::CarelessDriverReported), 1);
    EXPECT_EQ(Settings::GetInt(Keys::RecklessDriverReported), 0);
}

TEST_F(AccidentTest, FailedReportIsRepeatedOnTheNextAccident) {
    Settings::SetBool(gameservices::kFailReportsSetting, true);
    accidents(10);
    EXPECT_EQ(Settings::GetInt(Keys::CarelessDriverReported), 0);
    Settings::SetBool(gameservices::kFailReportsSetting, false);
    // The eleventh accident reports again, so the condition is ten or more accidents without a
    // confirmed report, not exactly ten.
    accidents(1);
    EXPECT_EQ(Settings::GetInt(Keys::CarelessDriverReported), 1);
}

TEST_F(AccidentTest, CounterIsStoredOnPauseAndCountingEndsWhenAllThreeAreConfirmed) {
    accidents(3);
    truck->OnApplicationPause(true);
    EXPECT_EQ(Settings::GetInt(Keys::AccidentCount), 3);
    for (const char* flag : {Keys::CarelessDriverReported, Keys::RecklessDriverReported, Keys::ClumsyDriverReported})
        Settings::SetInt(flag, 1);
    // A second component is needed because the flags are looked at when one starts up. It stays at
    // 0 although 3 is stored.
    auto* fresh = GameObject::Create("Truck2")->AddComponent<TruckDamage>();
    step();
    EXPECT_FALSE(fresh->checkAcc);
    EXPECT_EQ(fresh->accTimes, 0);
}

}  // namespace
