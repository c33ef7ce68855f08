// The channel bridge: made once on "AndroidObj" across scenes, the host methods it calls,
// the watched-video report running the latest callback, and what happens when the host
// cannot answer or a reward breaks.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/core/scene.h"
#include "engine/time/time.h"
#include "packages/ads/video_overlay.h"
#include "packages/hostbridge/desktop_host.h"
#include "game/online/ad_manager.h"
#include "packages/hostbridge/host_application.h"
#include "packages/hostbridge/host_bridge.h"
#include "tests/support/content_scene.h"
#include "tests/support/fixture.h"

namespace {

using game::AdManager;

// Tests the bridge in both directions, using a host that only writes down the method names it is
// given. Outgoing calls pass from AdManager through HostBridge to the host; incoming reports pass
// through HostBridge::SendMessage to the object named AndroidObj and need a step to arrive. A
// video therefore has two halves: ShowVideo stores a callback and calls the host, and a later
// report runs that callback. HostBridge is one shared instance, so the fixture installs its own
// host for each test.
class RecordingHost : public hostbridge::HostApplication {
public:
    // Keeps a reference, not a copy, so the test can read the calls from its own list after the
    // bridge has taken ownership of the host.
    explicit RecordingHost(std::vector<std::string>& calls) : calls_(calls) {}
    void Call(const std::string& method) override { calls_.push_back(method); }

private:
    std::vector<std::string>& calls_;
};

class Bridge : public testing_support::EngineTest {
protected:
    // Members are initialised before this body runs, so the list already exists when the host is
    // given a reference to it.
    Bridge() { hostbridge::HostBridge::Instance().UseHost(std::make_unique<RecordingHost>(calls)); }
    // The host's message that the video was watched, delivered at the next frame.
    void reportWatched() {
        hostbridge::HostBridge::Instance().SendMessage("AndroidObj", "GameVideoCallBack", "");
        step();
    }
    std::vector<std::string> calls;
};

TEST_F(Bridge, IsMadeOnceOnAndroidObjAndSurvivesASceneLoad) {
    AdManager* bridge = AdManager::instance();
    ASSERT_NE(bridge, nullptr);
    EXPECT_EQ(bridge->gameObject()->name(), "AndroidObj");
    EXPECT_EQ(AdManager::instance(), bridge);
    EXPECT_EQ(engine::Scene::Find("AndroidObj"), bridge->gameObject());
    ASSERT_EQ(testing_support::LoadContentScene("Startup"), "");
    step();
    // The same pointer after the load means the component was kept, not made again under the same
    // name.
    EXPECT_EQ(AdManager::instance(), bridge);
    EXPECT_EQ(engine::Scene::Find("AndroidObj"), bridge->gameObject());
}

TEST_F(Bridge, EachOperationCallsItsOneHostMethodAndTheServicePagesWriteTheirLines) {
    struct Case {
        void (*call)(AdManager&);
        const char* method;
        const char* line;
    };
    const Case cases[] = {
        {[](AdManager& a) { a.KeFu(); }, "KeFu", "联系客服"},
        {[](AdManager& a) { a.YinSi(); }, "YinSi", "隐私政策"},
        {[](AdManager& a) { a.Zhuxiao(); }, "Zhuxiao", nullptr},
        {[](AdManager& a) { a.More(); }, "More", "更多精彩"},
        {[](AdManager& a) { a.ShowYuanSheng(true); }, "ChaPing", nullptr},
        {[](AdManager& a) { a.ShowYuanSheng(false); }, "OnPanelCha", nullptr},
        {[](AdManager& a) { a.ShowVideo([] {}); }, "GameVideo", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        // Calls and captured log are emptied for each case, or a line written by an earlier
        // operation could satisfy a later check.
        calls.clear();
        engine::Debug::clearCaptured();
        c.call(*AdManager::instance());
        // Comparing the whole list proves both the name and that nothing else was called.
        EXPECT_EQ(calls, std::vector<std::string>{c.method});
        // A null line means the log is not checked for this operation, not that it must stay
        // empty.
        if (c.line) {
            EXPECT_TRUE(engine::Debug::contains(c.line));
        }
    }
}

TEST_F(Bridge, TheWatchedReportRunsTheLatestCallbackOnceAndAFailedVideoRunsNone) {
    AdManager* bridge = AdManager::instance();
    int first = 0, second = 0;
    bridge->ShowVideo([&] { ++first; });
    step(30);
    EXPECT_EQ(first, 0) << "no report: the video failed or was closed";
    bridge->ShowVideo([&] { ++second; });
    reportWatched();
    // The second ShowVideo replaced the first callback; callbacks are not queued, so the one
    // report pays only the second.
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    step(30);
    EXPECT_EQ(second, 1) << "runs on the report only";
    reportWatched();
    EXPECT_EQ(second, 2) << "the callback stays stored until the next video replaces it";
}

TEST_F(Bridge, AReportWithoutAVideoAndTheHostsOtherEntryPointsDoNothingHarmful) {
    // Creates the object that the messages below are addressed to.
    AdManager::instance();
    reportWatched();
    for (const char* entry : {"InitData", "SelfShow", "QuitGame", "ShowYuanShengSelf"})
        hostbridge::HostBridge::Instance().SendMessage("AndroidObj", entry, "");
    step();
    EXPECT_TRUE(engine::Debug::contains("原生模版调用"));
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(errors(), 0);
}

TEST_F(Bridge, ARewardThatThrowsIsLoggedAgainstTheBridgeAndTheNextVideoStillPays) {
    AdManager* bridge = AdManager::instance();
    bridge->ShowVideo([] { throw std::runtime_error("no such trailer"); });
    reportWatched();
    EXPECT_TRUE(engine::Debug::contains("AndroidObj"));
    EXPECT_TRUE(engine::Debug::contains("no such trailer"));
    int paid = 0;
    // This callback replaces the one that threw, so the next report runs only the new reward.
    bridge->ShowVideo([&] { ++paid; });
    reportWatched();
    EXPECT_EQ(paid, 1);
}

TEST_F(Bridge, WithoutAHostTheFailureReachesTheCallerAndUnknownMethodsAreRefused) {
    hostbridge::HostBridge::Instance().UseHost(nullptr);
    int paid = 0;
    EXPECT_THROW(AdManager::instance()->ShowVideo([&] { ++paid; }), hostbridge::HostCallError);
    EXPECT_THROW(AdManager::instance()->ShowYuanSheng(true), hostbridge::HostCallError);
    EXPECT_EQ(paid, 0);

    // With a working host back in place, the refusal below can come only from the method name. The
    // seven accepted names are the ones in the table of operations above.
    hostbridge::HostBridge::Instance().UseHost(std::make_unique<RecordingHost>(calls));
    EXPECT_THROW(hostbridge::HostBridge::Instance().CallActivityMethod("OpenShop"), hostbridge::HostCallError);
    EXPECT_TRUE(calls.empty()) << "a name outside the host's seven never reaches it";
    EXPECT_TRUE(engine::Debug::contains("OpenShop"));
}

TEST_F(Bridge, TheDesktopHostsVideoPaysOnceWhenWatchedOnRealTimeAndNeverWhenClosed) {
    hostbridge::HostBridge::Instance().UseHost(std::make_unique<hostbridge::DesktopHost>());
    engine::Time::setTimeScale(0);  // the menu stops the clock; the video runs on real time
    int paid = 0;
    AdManager::instance()->ShowVideo([&] { ++paid; });
    auto& video = ads::VideoOverlay::Get();
    ASSERT_TRUE(video.visible());
    // The video's length in frames at 60 per second, plus three spare frames for the report to
    // arrive.
    step(static_cast<int>(ads::VideoOverlay::kLengthSeconds * 60) + 3);
    EXPECT_EQ(paid, 1);
    video.Close();

    // Adding 10 instead of 1 tells the callbacks apart: a wrong payment would give 11 from this
    // one and 2 from the earlier one.
    AdManager::instance()->ShowVideo([&] { paid += 10; });
    step(60 * 3 + 5);  // a video can be skipped after its first seconds
    video.Close();  // skipped before the end
    step(60 * 6);
    EXPECT_EQ(paid, 1);
}

}  // namespace
