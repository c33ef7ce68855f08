// The rewarded-video controller: one video kept loaded, each watched video pays the reward of
// its type once, closed or failed videos pay nothing, and failures show on the watch button
// of the offer concerned.
#include "engine/app/application.h"
#include "game/online/rewarded_ads_manager.h"
#include "packages/ads/scripted_video_ads.h"
#include "packages/buildconfig/build_settings.h"
#include "tests/game/services/services_fixture.h"

using namespace services_test;
using game::RewardedAdsManager;
using Answer = ads::ScriptedVideoAds::LoadAnswer;

namespace {

class RewardedAds : public ServicesTest {
protected:
    ads::ScriptedVideoAds* client = nullptr;
    RewardedAdsManager* manager = nullptr;

    void SetUp() override {
        ServicesTest::SetUp();
        Application::setPlatform(RuntimePlatform::Android);
        client = &ads::RewardBasedVideoAd::Instance().UseClient<ads::ScriptedVideoAds>();
        client->loadAnswer = Answer::Succeed;
        GameObject* ads = child(child(GameObject::Create("Assets"), "Ads"), "RewardedVideo");
        ads->SetActive(false);
        manager = ads->AddComponent<RewardedAdsManager>();
        ads->SetActive(true);  // the scene switches it on: the first video loads
        steps(1);
    }
    void watch(const std::string& type) {
        manager->type = type;
        manager->ShowAd();
        client->WatchToEnd();
        client->WatchToEnd();  // a client that reports twice still pays once
        client->Close();
    }
};

TEST_F(RewardedAds, LoadsForThePlatformsAdUnitWithTheTestDevices) {
    EXPECT_EQ(client->loads(), 1);
    EXPECT_EQ(client->lastAdUnitId(), buildconfig::kAndroidAdUnitId);
    EXPECT_EQ(client->lastRequest().testDevices().size(), 2u);
    manager->RequestRewardedVideo();  // one video is kept, not two
    EXPECT_EQ(client->loads(), 1);
}

TEST_F(RewardedAds, EachRewardReachesItsServiceOncePerWatchedVideo) {
    RepairAndGas* any = station("Gas", 3);
    city("Berlin", {0, 0, -500}, {-40, 0.8f, -600});
    Prefs::IsTrailerContacted = false;

    fuelGauge->setFillAmount(0.1f);
    db->isWreckOrFuelOut = true;
    watch("GasService");
    EXPECT_FLOAT_EQ(fuelGauge->fillAmount(), 1);
    EXPECT_FALSE(db->isWreckOrFuelOut);

    damageGauge->setFillAmount(0.2f);
    Prefs::TruckDamage = 0.2f;
    watch("RepairService");
    EXPECT_FLOAT_EQ(Prefs::TruckDamage, 1);

    Prefs::TruckDamage = 0.5f;
    watch("Repair");
    EXPECT_FLOAT_EQ(Prefs::TruckDamage, 1);
    Prefs::Fuel = 0.5f;
    fuelGauge->setFillAmount(0.5f);
    watch("Gas");
    EXPECT_FLOAT_EQ(Prefs::Fuel, 1);
    EXPECT_TRUE(any->gameObject()->activeSelf());

    watch("Rescue");
    EXPECT_NEAR(truckObject->transform()->position().z, -600, 1e-3);

    EXPECT_FLOAT_EQ(Prefs::Money, 1000) << "every one of them free";
    EXPECT_FLOAT_EQ(Prefs::MoneySpent, 0);
    EXPECT_EQ(client->loads(), 6) << "a new video after each close";

    // Once each: a second GasService video after the others refuels exactly once more.
    int refuels = 0;
    fuelGauge->setFillAmount(0.3f);
    gauges->isFuelRunOut = true;
    watch("GasService");
    refuels += fuelGauge->fillAmount() == 1 ? 1 : 0;
    EXPECT_EQ(refuels, 1);
    EXPECT_FALSE(gauges->isFuelRunOut);
}

TEST_F(RewardedAds, ClosedEmptyOrUnknownVideosPayNothing) {
    fuelGauge->setFillAmount(0.4f);
    manager->type = "GasService";
    manager->ShowAd();
    client->Close();  // skipped
    EXPECT_FLOAT_EQ(fuelGauge->fillAmount(), 0.4f);
    for (const char* type : {"", "Coins"}) {
        watch(type);
        EXPECT_FLOAT_EQ(fuelGauge->fillAmount(), 0.4f) << type;
    }
    EXPECT_FLOAT_EQ(Prefs::Money, 1000);
}

TEST_F(RewardedAds, FailuresShowOnTheWatchButtonOfTheirOffer) {
    struct Case {
        const char* type;
        const char* label;
        const char* button;
    };
    const Case cases[] = {
        {"Repair", "RepairGas/Bg/Watch/Text", "RepairGas/Bg/Watch"},
        {"Gas", "RepairGas/Bg/Watch/Text", "RepairGas/Bg/Watch"},
        {"GasService", "RepairGas/Bg/Watch/Text", "RepairGas/Bg/Watch"},
        {"RepairService", "RepairGas/Bg/Watch/Text", "RepairGas/Bg/Watch"},
        {"Rescue", "RescueMenu/Window/Video/Text", "RescueMenu/Window/Video"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // No video loaded when asked.
        manager->type = c.type;
        manager->ShowAd();
        client->loadAnswer = Answer::OnCommand;
        client->Close();  // the loaded one was shown and closed; the next is still loading
        button(c.button)->interactable = true;
        manager->ShowAd();
        EXPECT_EQ(text(c.label)->text, "Ad not loaded");
        EXPECT_FALSE(button(c.button)->interactable);
        // The load fails.
        button(c.button)->interactable = true;
        client->FailLoading();
        EXPECT_EQ(text(c.label)->text, "Video Error");
        EXPECT_FALSE(button(c.button)->interactable);
        client->loadAnswer = Answer::Succeed;
        manager->RequestRewardedVideo();  // as the next close or scene start would
    }
    EXPECT_EQ(errors(), 0);
}

TEST_F(RewardedAds, WithoutAnAdUnitForThePlatformTheLoadFailsQuietly) {
    Application::setPlatform(RuntimePlatform::Editor);
    manager->type = "Repair";
    manager->ShowAd();
    client->Close();
    client->loadAnswer = Answer::Fail;
    EXPECT_EQ(client->lastAdUnitId(), "");
    EXPECT_EQ(errors(), 0);
}

}  // namespace
