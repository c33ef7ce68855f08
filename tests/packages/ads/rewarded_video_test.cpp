// The rewarded-video object with the desktop player (real-time overlay) and the scripted
// client: watched, closed and failed paths, one reward per video, handler lifetimes.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/audio/audio_listener.h"
#include "engine/core/scene.h"
#include "engine/settings/settings.h"
#include "engine/time/time.h"
#include "packages/ads/desktop_video_ads.h"
#include "packages/ads/reward_based_video_ad.h"
#include "packages/ads/scripted_video_ads.h"
#include "packages/ads/video_overlay.h"
#include "packages/buildconfig/build_settings.h"
#include "tests/support/fixture.h"

using ads::RewardBasedVideoAd;

namespace {

// Counts what the shared ad object reports while a video is loaded, shown, watched and closed. The
// desktop player needs frames to pass for loading and playing, whereas the scripted client moves
// on when the test tells it to. In both cases the reward belongs to the end of the video and the
// closed event to its dismissal, so the counters can differ in between.
class RewardedVideo : public testing_support::EngineTest {
protected:
    // The members below, the ad reference among them, are initialised before this body runs, so
    // subscribing here is possible. These handlers also come first in the list, ahead of those a
    // test adds.
    RewardedVideo() {
        ad.OnAdRewarded.Subscribe([this](RewardBasedVideoAd&, const ads::Reward&) { ++rewarded; });
        ad.OnAdClosed.Subscribe([this](RewardBasedVideoAd&, const ads::AdClosedEventArgs&) { ++closed; });
        ad.OnAdFailedToLoad.Subscribe([this](RewardBasedVideoAd&, const ads::AdFailedToLoadEventArgs& e) {
            ++failed;
            failure = e.message;
        });
    }

    static ads::AdRequest TestRequest() {
        ads::AdRequest::Builder b;
        for (auto id : buildconfig::kAdTestDevices) b.AddTestDevice(std::string(id));
        return b.Build();
    }
    // Frames last a sixtieth of a second here. The cast drops a fraction of a frame, and the two
    // extra frames make sure that the load has finished.
    void LoadDesktopVideo(const std::string& unit = std::string(buildconfig::kAndroidAdUnitId)) {
        ad.LoadAd(TestRequest(), unit);
        step(static_cast<int>(ads::DesktopVideoAds::kLoadSeconds * 60) + 2);
    }

    RewardBasedVideoAd& ad = RewardBasedVideoAd::Instance();
    int rewarded = 0, closed = 0, failed = 0;
    std::string failure;
};

TEST_F(RewardedVideo, DesktopVideoRunsOnRealTimeWhileTheGameClockIsStopped) {
    // Stops the game clock before the load, so both loading and playing have to run on real time.
    engine::Time::setTimeScale(0);
    LoadDesktopVideo();
    ASSERT_TRUE(ad.IsLoaded());

    ad.Show();
    auto& overlay = ads::VideoOverlay::Get();
    EXPECT_TRUE(overlay.visible());
    EXPECT_EQ(overlay.title(), "测试视频广告");
    EXPECT_TRUE(engine::AudioListener::pause()) << "the scene's sound waits under the video";

    // Four seconds of a video of five, so one second is left and nothing is paid yet.
    step(60 * 4);
    EXPECT_EQ(rewarded, 0);
    EXPECT_NEAR(overlay.remainingSeconds(), 1.0f, 0.05f);
    // Ten frames more than the remaining second. The reward comes at the end of playing, while the
    // overlay stays and the closed event waits for the player.
    step(70);
    EXPECT_EQ(rewarded, 1);
    EXPECT_EQ(overlay.remainingSeconds(), 0.0f);
    EXPECT_STREQ(overlay.closeCaption(), "关闭");
    EXPECT_TRUE(overlay.visible()) << "the player closes a watched video";
    EXPECT_EQ(closed, 0);
    // No game time has passed, although the video has run from start to end.
    EXPECT_EQ(engine::Time::time(), 0.0f);

    overlay.Close();
    EXPECT_FALSE(overlay.visible());
    EXPECT_FALSE(engine::AudioListener::pause());
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(rewarded, 1);
    // A video is used up by being shown, so the next one has to be loaded first.
    EXPECT_FALSE(ad.IsLoaded());
}

TEST_F(RewardedVideo, SkippingTheDesktopVideoClosesItWithoutReward) {
    LoadDesktopVideo();
    ad.Show();
    auto& overlay = ads::VideoOverlay::Get();
    step(60);
    EXPECT_STREQ(overlay.closeCaption(), "请稍候");
    overlay.Close();  // too early: the video plays on
    EXPECT_TRUE(overlay.visible());
    // About 3.1 s into the video the button has turned from "please wait" to "skip", and from then
    // on Close takes effect.
    step(60 * 2 + 5);
    EXPECT_STREQ(overlay.closeCaption(), "跳过");
    overlay.Close();
    // Longer than the rest of the video, so a reward still counting down behind the closed overlay
    // would show up here.
    step(60 * 6);
    EXPECT_EQ(rewarded, 0);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(ad.IsLoaded());
}

TEST_F(RewardedVideo, DesktopLoadsFailWhenSetToFailOrWithoutAnAdUnit) {
    engine::Settings::SetBool(ads::kFailAdLoadsSetting, true);
    LoadDesktopVideo();
    EXPECT_FALSE(ad.IsLoaded());
    EXPECT_EQ(failed, 1);
    EXPECT_NE(failure.find("No fill"), std::string::npos);

    // Cleared so that the second failure comes from the ad unit passed in, and so that the last
    // load can succeed.
    engine::Settings::SetBool(ads::kFailAdLoadsSetting, false);
    LoadDesktopVideo("");
    EXPECT_EQ(failed, 2);
    LoadDesktopVideo();
    EXPECT_TRUE(ad.IsLoaded()) << "a failed load leaves the object free for the next one";
}

TEST_F(RewardedVideo, ShowWithoutALoadedVideoOrWhileAnotherVideoPlaysChangesNothing) {
    ad.Show();
    EXPECT_FALSE(ads::VideoOverlay::Get().visible());
    EXPECT_TRUE(engine::Debug::contains("No rewarded video is loaded"));

    LoadDesktopVideo();
    // Occupies the overlay with a video that does not belong to the ad object. Show must then
    // leave the loaded video in place, so that it can be shown later.
    ads::VideoOverlay::Get().Play("视频", nullptr, nullptr);
    ad.Show();
    EXPECT_TRUE(ad.IsLoaded()) << "the video waits for the overlay";
}

TEST_F(RewardedVideo, ScriptedClientPaysEachWatchedVideoOnce) {
    // Replaces the desktop player for this test; loading then stays pending until FinishLoading is
    // called.
    auto& client = ad.UseClient<ads::ScriptedVideoAds>();
    for (int video = 1; video <= 3; ++video) {
        ad.LoadAd(TestRequest(), "unit");
        ad.LoadAd(TestRequest(), "unit");  // a second request while one is fetched is ignored
        EXPECT_FALSE(ad.IsLoaded());
        client.FinishLoading();
        ASSERT_TRUE(ad.IsLoaded());
        ad.Show();
        client.WatchToEnd();
        // Reporting the end a second time must not pay again, so the reward count has to equal the
        // number of videos.
        client.WatchToEnd();
        client.Close();
        EXPECT_EQ(rewarded, video);
        EXPECT_EQ(closed, video);
    }
    // LoadAd was called six times, but the ignored requests never reached the client.
    EXPECT_EQ(client.loads(), 3);
    EXPECT_EQ(client.lastRequest().testDevices().size(), 2u);

    // With this answer the client fails within LoadAd itself, so no FinishLoading follows.
    client.loadAnswer = ads::ScriptedVideoAds::LoadAnswer::Fail;
    ad.LoadAd(TestRequest(), "unit");
    EXPECT_EQ(failed, 1);
    EXPECT_FALSE(ad.IsLoaded());
}

TEST_F(RewardedVideo, HandlersOfDestroyedOwnersAreDroppedAndAThrowingHandlerIsContained) {
    auto& client = ad.UseClient<ads::ScriptedVideoAds>();
    // The answer arrives inside LoadAd, which lets Show follow without a step between them.
    client.loadAnswer = ads::ScriptedVideoAds::LoadAnswer::Succeed;
    auto* controller = engine::GameObject::Create("RewardedVideo");
    int ownedCalls = 0;
    // The last argument ties the handler to the object's life; the one below has no owner and
    // stays subscribed.
    ad.OnAdRewarded.Subscribe([&](RewardBasedVideoAd&, const ads::Reward&) { ++ownedCalls; }, controller);
    ad.OnAdRewarded.Subscribe([](RewardBasedVideoAd&, const ads::Reward&) { throw std::runtime_error("boom"); });

    ad.LoadAd(TestRequest(), "unit");
    ad.Show();
    client.WatchToEnd();
    client.Close();
    EXPECT_EQ(ownedCalls, 1);
    EXPECT_EQ(rewarded, 1);
    // The exception is caught and logged, so it reaches neither the client nor the test.
    EXPECT_TRUE(engine::Debug::contains("boom"));

    engine::Destroy(controller);
    // Lets the destruction take effect. After it the owned handler stays at one call, while the
    // fixture's own, which has no owner, goes on to two.
    step();
    ad.LoadAd(TestRequest(), "unit");
    ad.Show();
    client.WatchToEnd();
    EXPECT_EQ(ownedCalls, 1);
    EXPECT_EQ(rewarded, 2);
}

}  // namespace
