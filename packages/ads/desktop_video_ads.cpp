/*
 * Load only notes the request and a due time; the per-frame Update reports the outcome once that
 * time has come, and Show passes the video to the overlay with callbacks that report back.
 */
#include "packages/ads/desktop_video_ads.h"

#include "engine/settings/settings.h"
#include "engine/time/time.h"
#include "packages/ads/video_overlay.h"

namespace ads {

void DesktopVideoAds::Load(RewardBasedVideoAd&, const AdRequest& request, const std::string& adUnitId) {
    fetching_ = true;
    readyAt_ = engine::Time::realtimeSinceStartup() + kLoadSeconds;
    adUnitId_ = adUnitId;
    testVideo_ = request.namesTestDevices();
}

void DesktopVideoAds::Update(RewardBasedVideoAd& ad) {
    if (!fetching_ || engine::Time::realtimeSinceStartup() < readyAt_) return;
    // Cleared before reporting, because a failure handler may start a new load at once and its
    // flag must survive.
    fetching_ = false;
    if (adUnitId_.empty()) ReportFailedToLoad(ad, "No ad unit id for this platform");
    else if (engine::Settings::GetBool(kFailAdLoadsSetting)) ReportFailedToLoad(ad, "No fill (loads are set to fail)");
    else ReportLoaded(ad);
}

bool DesktopVideoAds::Show(RewardBasedVideoAd& ad) {
    // The callbacks hold ad by reference, so it must outlive the video.
    return VideoOverlay::Get().Play(
        testVideo_ ? "测试视频广告" : "视频广告",
        [&ad] { ReportWatched(ad, {"reward", 1}); },
        [&ad] { ReportClosed(ad); });
}

}  // namespace ads
