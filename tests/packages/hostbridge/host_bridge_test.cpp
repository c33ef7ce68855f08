// The host bridge: the desktop host's answers to the game's host methods, how often it shows
// adverts, its modal cards and pages, the watched-video report delivered to "AndroidObj",
// the refused unknown method and calls without a host.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <stdexcept>

#include "engine/app/application.h"
#include "engine/core/registry.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "packages/hostbridge/desktop_host.h"
#include "packages/ads/video_overlay.h"
#include "packages/buildconfig/build_settings.h"
#include "packages/hostbridge/host_bridge.h"
#include "packages/hostbridge/interstitial_card.h"
#include "packages/hostbridge/service_page.h"
#include "tests/support/fixture.h"

namespace {

// Stands in for the game's bridge object: counts the host's reports.
class HostReceiver : public engine::Component {
public:
    int watched = 0;
    std::string echoed;
    void GameVideoCallBack() { ++watched; }
    void Echo(std::string text) { echoed = std::move(text); }
    // Lets the tests see that an exception in a receiver is logged and does not stop the messages
    // after it.
    void Fail() { throw std::runtime_error("receiver broke"); }
};
// Messages find their method by these strings, so a method left out here cannot be reached by the
// bridge even if the class has it.
LH_REGISTER_COMPONENT(HostReceiver, t) {
    t.method("GameVideoCallBack", &HostReceiver::GameVideoCallBack);
    t.method("Echo", &HostReceiver::Echo);
    t.method("Fail", &HostReceiver::Fail);
}

// Puts a receiver into the scene under the configured object name and sets the platform to
// Android, because calls made on the Editor platform are refused. Some tests write the name out as
// AndroidObj, so the configured name has to match that.
class HostBridgeTest : public testing_support::EngineTest {
protected:
    HostBridgeTest() {
        engine::Application::setPlatform(engine::RuntimePlatform::Android);
        receiver = engine::GameObject::Create(std::string(buildconfig::kHostReceiverObject))->AddComponent<HostReceiver>();
    }
    hostbridge::HostBridge& bridge = hostbridge::HostBridge::Instance();
    HostReceiver* receiver = nullptr;
};

TEST_F(HostBridgeTest, GameVideoPlaysAndReportsToAndroidObjOnRealTime) {
    // The game clock is stopped, so the video can only advance on real time.
    engine::Time::setTimeScale(0);
    bridge.CallActivityMethod("GameVideo");
    auto& video = ads::VideoOverlay::Get();
    EXPECT_TRUE(video.visible());

    int frames = 0;
    // The limit of 600 frames, ten seconds at 60 a second, ends the loop if the video never counts
    // as watched.
    while (!video.watched() && frames < 60 * 10) {
        step();
        ++frames;
    }
    ASSERT_TRUE(video.watched());
    // The tolerance of 0.05 s allows for three frames of rounding.
    EXPECT_NEAR(frames / 60.0f, ads::VideoOverlay::kLengthSeconds, 0.05f);
    EXPECT_EQ(receiver->watched, 0) << "the host's message arrives on the next frame";
    step();
    EXPECT_EQ(receiver->watched, 1);

    video.Close();
    bridge.CallActivityMethod("GameVideo");
    // 185 frames are a little over three seconds.
    step(60 * 3 + 5);
    video.Close();  // skipped: no report
    // Another 360 frames leave time for a late report; the count must stay at the one from the
    // first video.
    step(60 * 6);
    EXPECT_EQ(receiver->watched, 1);
}

TEST_F(HostBridgeTest, HostMessagesReachTheNamedObjectWithTheirArgument) {
    // The failing message goes first on purpose: its exception must not keep the Echo behind it
    // from being delivered in the same frame.
    bridge.SendMessage("AndroidObj", "Fail", "");
    bridge.SendMessage("AndroidObj", "Echo", "原生模版");
    bridge.SendMessage("Nobody", "Echo", "lost");
    bridge.SendMessage("AndroidObj", "NoSuchEntry", "");
    // Still empty, because sending only queues the message until the next step.
    EXPECT_EQ(receiver->echoed, "");
    step();
    EXPECT_EQ(receiver->echoed, "原生模版");
    EXPECT_TRUE(engine::Debug::contains("receiver broke"));
    EXPECT_TRUE(engine::Debug::contains("'Echo' for 'Nobody'"));
    EXPECT_TRUE(engine::Debug::contains("'NoSuchEntry' for 'AndroidObj': no component takes it"));
}

TEST_F(HostBridgeTest, EachHostMethodShowsItsPageOrCard) {
    struct Case {
        const char* method;
        // Evaluated after the call, so it reads the live state of the card or page. The entries
        // are not closed in between, so a later page has to replace the title of the one before.
        std::function<bool()> shown;
    } cases[] = {
        {"ChaPing", [] { return hostbridge::InterstitialCard::Get().form() == hostbridge::InterstitialCard::Form::Interstitial; }},
        {"OnPanelCha", [] { return hostbridge::InterstitialCard::Get().form() == hostbridge::InterstitialCard::Form::Panel; }},
        {"KeFu", [] { return hostbridge::ServicePage::Get().title() == "联系客服"; }},
        {"YinSi", [] { return hostbridge::ServicePage::Get().title() == "隐私政策"; }},
        {"Zhuxiao", [] { return hostbridge::ServicePage::Get().title() == "注销账号"; }},
        {"More", [] { return hostbridge::ServicePage::Get().title() == "更多精彩"; }},
    };
    for (const auto& c : cases) {
        EXPECT_NO_THROW(bridge.CallActivityMethod(c.method)) << c.method;
        EXPECT_TRUE(c.shown()) << c.method;
    }
    EXPECT_EQ(errors(), 0);
}

TEST_F(HostBridgeTest, TheCardGoesByItselfOnRealTimeAndThePageStaysUntilClosed) {
    engine::Time::setTimeScale(0);
    bridge.CallActivityMethod("ChaPing");
    bridge.CallActivityMethod("YinSi");
    auto& card = hostbridge::InterstitialCard::Get();
    auto& page = hostbridge::ServicePage::Get();
    // Stops six frames short of the card's time; the eight frames after that carry it two frames
    // past the end.
    step(static_cast<int>(hostbridge::InterstitialCard::kSeconds * 60) - 6);
    EXPECT_TRUE(card.visible());
    step(8);
    EXPECT_FALSE(card.visible());
    EXPECT_TRUE(page.visible());
    page.Close();
    EXPECT_FALSE(page.visible());
}

TEST_F(HostBridgeTest, TheHostShowsAnAdvertAtMostEveryFewMinutesOfRealTime) {
    // The menu asks on every opening and on its garage tab, with the game clock stopped.
    engine::Time::setTimeScale(0);
    auto& card = hostbridge::InterstitialCard::Get();
    constexpr float spacing = hostbridge::DesktopHost::kAdvertSpacingSeconds;
    // The second method starts directly after the first one's loop. A clock shared by both would
    // refuse its first request unless the last card was already a full spacing old, so the spacing
    // has to be kept for each method.
    for (const char* method : {"ChaPing", "OnPanelCha"}) {
        SCOPED_TRACE(method);
        bridge.CallActivityMethod(method);
        EXPECT_TRUE(card.visible()) << "the first request shows one";
        card.Close();
        // One long frame to five seconds before the limit; the ten seconds further down end five
        // seconds after it. With a spacing of 180 s that would be 175 and 185. Closing the card
        // must not restart the wait.
        step(1, spacing - 5);
        bridge.CallActivityMethod(method);
        EXPECT_FALSE(card.visible()) << "too soon after the last";
        step(1, 10);
        bridge.CallActivityMethod(method);
        EXPECT_TRUE(card.visible()) << "the spacing has passed";
        card.Close();

        // A player opening the menu every twenty seconds for ten minutes.
        int shown = 0;
        for (int ask = 0; ask < 30; ++ask) {
            step(1, 20);
            bridge.CallActivityMethod(method);
            // Adds 1 when this request brought up a card. The card is closed every time, so one
            // left over from an earlier request can't be counted again.
            shown += card.visible();
            card.Close();
        }
        EXPECT_GE(shown, 1);
        // Thirty requests cover 600 s. With a spacing of 180 s, for instance, requests 9, 18 and
        // 27 would show a card, three in all.
        EXPECT_LE(shown, 4);
    }
    EXPECT_GE(spacing, 120.0f);
    EXPECT_EQ(errors(), 0);
}

TEST_F(HostBridgeTest, AdvertCardsPromoteOurGamesInRealWordsAndTakeTurns) {
    auto& card = hostbridge::InterstitialCard::Get();
    std::set<std::string> titles;
    for (int i = 0; i < 3; ++i) {
        // Shown directly and not through the bridge, so the host's spacing does not hold back the
        // second and third card.
        card.Show(hostbridge::InterstitialCard::Form::Interstitial);
        titles.insert(card.title());
        for (const char* placeholder : {"插屏", "原生", "广告", "自动关闭"})
            EXPECT_EQ(card.body().find(placeholder), std::string::npos) << card.body();
        EXPECT_NE(card.body().find("免费下载"), std::string::npos) << card.body();
    }
    // A set drops repeats, so three titles mean that no game came up twice in three cards.
    EXPECT_EQ(titles.size(), 3u) << "the next card shows the next game";
    card.Show(hostbridge::InterstitialCard::Form::Panel);
    EXPECT_NE(card.body().find("游戏频道"), std::string::npos) << card.body();
}

// A screen-wide button of the game: what a click that falls through would press.
int* screenButtonCounter() {
    auto* canvas = engine::GameObject::Create("UI");
    canvas->AddComponent<engine::Canvas>();
    auto* button = engine::GameObject::Create("Under");
    auto* rect = button->AddComponent<engine::RectTransform>();
    rect->SetParent(canvas->transform(), false);
    rect->setAnchorMin({0, 0});
    // Anchors from 0 to 1 with no extra size stretch the button over the whole canvas.
    rect->setAnchorMax({1, 1});
    rect->setSizeDelta({0, 0});
    button->AddComponent<engine::Image>();
    // Static because both the listener and the returned pointer outlive this call; it is set back
    // to 0 for each new button.
    static int clicks;
    clicks = 0;
    button->AddComponent<engine::Button>()->onClick.AddListener([] { ++clicks; });
    return &clicks;
}

TEST_F(HostBridgeTest, WhileACardOrAPageIsUpClicksReachNothingUnderIt) {
    int* clicks = screenButtonCounter();
    auto& events = engine::EventSystem::current();
    // The middle, two opposite corners and a point near one edge, taking the screen as 1280 by
    // 720.
    const engine::Vector2 points[] = {{640, 360}, {5, 5}, {1275, 715}, {640, 60}};
    struct Case {
        const char* method;
        std::function<void()> close;
    } cases[] = {
        {"ChaPing", [] { hostbridge::InterstitialCard::Get().Close(); }},
        {"YinSi", [] { hostbridge::ServicePage::Get().Close(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method);
        bridge.CallActivityMethod(c.method);
        for (engine::Vector2 p : points) events.ClickAt(p);
        // A frame runs before the check, so a click that is handled late would be counted as well.
        step();
        EXPECT_EQ(*clicks, 0);
        c.close();
        // Also proves that the button can be pressed at all; without this the zero above could
        // have other causes.
        events.ClickAt({640, 360});
        EXPECT_EQ(*clicks, 1) << "the game takes clicks again once it is gone";
        *clicks = 0;
    }
}

TEST_F(HostBridgeTest, ThePrivacyPolicySaysWhatStaysOnTheDevice) {
    bridge.CallActivityMethod("YinSi");
    const std::string& body = hostbridge::ServicePage::Get().body();
    for (const char* part : {"存档文件", "设置", "离线排行榜文件", "leaderboard.db", "不会把任何数据发送"})
        EXPECT_NE(body.find(part), std::string::npos) << part;
    // The page must name the folder really used on this device, so the text can't be fixed wording
    // alone.
    EXPECT_NE(body.find(engine::Application::persistentDataPath()), std::string::npos);
}

TEST_F(HostBridgeTest, AnUnknownMethodIsRefusedWithALoggedError) {
    EXPECT_THROW(bridge.CallActivityMethod("Pay"), hostbridge::HostCallError);
    EXPECT_TRUE(engine::Debug::contains("no method 'Pay'"));
    // The refusal is logged once and also thrown to the caller.
    EXPECT_EQ(errors(), 1);
    EXPECT_FALSE(hostbridge::ServicePage::Get().visible());
}

TEST_F(HostBridgeTest, WithoutAHostEveryCallFailsToTheCaller) {
    engine::Application::setPlatform(engine::RuntimePlatform::Editor);
    EXPECT_THROW(bridge.CallActivityMethod("KeFu"), hostbridge::HostCallError);

    // Back on Android, so that the missing host is the only reason left for the next call to fail.
    engine::Application::setPlatform(engine::RuntimePlatform::Android);
    bridge.UseHost(nullptr);
    EXPECT_THROW(bridge.CallActivityMethod("GameVideo"), hostbridge::HostCallError);
    EXPECT_FALSE(ads::VideoOverlay::Get().visible());
}

}  // namespace
