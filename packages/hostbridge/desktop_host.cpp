/*
 * Answers the host methods that the game calls by name, each with an in-game overlay: a video, an
 * advert card or a page of text. Call picks the branch by comparing the name with the build
 * settings' constants. The two card forms first pass advertDue, each with its own timer. Only the
 * video reports back, through a HostBridge message.
 */
#include "packages/hostbridge/desktop_host.h"

#include <fmt/format.h>

#include "engine/app/application.h"
#include "engine/app/debug.h"
#include "engine/time/time.h"
#include "packages/ads/video_overlay.h"
#include "packages/buildconfig/build_settings.h"
#include "packages/gameservices/game_services.h"
#include "packages/hostbridge/host_bridge.h"
#include "packages/hostbridge/interstitial_card.h"
#include "packages/hostbridge/service_page.h"

namespace hostbridge {

namespace {

std::string PrivacyPolicy() {
    return fmt::format(
        "本游戏只在这台设备上保存以下数据：\r\n"
        "1. 存档文件：游戏进度（金钱、经验、车辆、当前任务和统计）以及各项设置；\r\n"
        "2. 离线排行榜文件（{}）：你的成绩和成就，以及排行榜上其他车手的成绩。\r\n"
        "这些文件都在文件夹：{}\r\n"
        "游戏不会把任何数据发送到任何地方，也不收集设备信息或个人信息。",
        gameservices::kOfflineStoreFile, engine::Application::persistentDataPath());
}

std::string AccountCancellation() {
    return fmt::format(
        "本游戏没有在线账号，无需注销。\r\n"
        "如需清除全部游戏数据，请删除以下文件夹中的存档文件和离线排行榜文件：\r\n{}",
        engine::Application::persistentDataPath());
}

// Only queues the message, so the receiver runs from the bridge's beginFrame and not inside the
// overlay's own call.
void ReportVideoWatched() {
    HostBridge::Instance().SendMessage(std::string(buildconfig::kHostReceiverObject),
                                       std::string(buildconfig::kHostVideoWatched), "");
}

}  // namespace

// An empty lastShown lets the first advert through. After one at 100 s, a request at 250 s is
// refused and one at 280 s is shown. A refusal leaves the time alone, so frequent asking cannot
// postpone the next advert.
bool DesktopHost::advertDue(std::optional<double>& lastShown, const std::string& method) {
    const double now = engine::Time::realtimeSinceStartup();
    if (lastShown && now - *lastShown < kAdvertSpacingSeconds) {
        engine::Debug::LogDebug(
            fmt::format("The host shows no advert for '{}': the last one was {:.0f} s ago", method, now - *lastShown));
        return false;
    }
    lastShown = now;
    return true;
}

void DesktopHost::Call(const std::string& method) {
    if (method == buildconfig::kHostVideo) {
        ads::VideoOverlay::Get().Play("视频", ReportVideoWatched, nullptr);
    } else if (method == buildconfig::kHostInterstitial) {
        if (advertDue(lastInterstitial_, method)) InterstitialCard::Get().Show(InterstitialCard::Form::Interstitial);
    } else if (method == buildconfig::kHostPanelAdvert) {
        if (advertDue(lastPanel_, method)) InterstitialCard::Get().Show(InterstitialCard::Form::Panel);
    } else if (method == buildconfig::kHostCustomerService) {
        ServicePage::Get().Show("联系客服",
                                "这是离线版本，没有在线客服。\r\n"
                                "游戏会自动保存进度；遇到问题时，重新启动游戏通常即可恢复。");
    } else if (method == buildconfig::kHostPrivacyPolicy) {
        ServicePage::Get().Show("隐私政策", PrivacyPolicy());
    } else if (method == buildconfig::kHostAccountCancellation) {
        ServicePage::Get().Show("注销账号", AccountCancellation());
    } else if (method == buildconfig::kHostMoreContent) {
        ServicePage::Get().Show("更多精彩", "更多卡车、拖车和城市正在制作中，敬请期待！");
    } else {
        // A name added to the bridge's list of host methods also needs a branch here, or calling
        // it ends in this exception.
        throw HostCallError("the desktop host has no method '" + method + "'");
    }
}

}  // namespace hostbridge
