/*
 * Plays an ad client by hand: loadAnswer settles a load inside Load or leaves it pending for
 * FinishLoading or FailLoading, while WatchToEnd and Close stand in for the player. ad_ is set
 * before either flag, so a raised flag means there is an object to report to.
 */
#include "packages/ads/scripted_video_ads.h"

#include "engine/app/debug.h"

namespace ads {

void ScriptedVideoAds::Load(RewardBasedVideoAd& ad, const AdRequest& request, const std::string& adUnitId) {
    ad_ = &ad;
    loading_ = true;
    ++loads_;
    lastAdUnitId_ = adUnitId;
    lastRequest_ = request;
    if (loadAnswer == LoadAnswer::Succeed) FinishLoading();
    else if (loadAnswer == LoadAnswer::Fail) FailLoading();
}

void ScriptedVideoAds::FinishLoading() {
    if (!loading_) {
        engine::Debug::LogWarning("Scripted ads: no load to finish");
        return;
    }
    loading_ = false;
    ReportLoaded(*ad_);
}

void ScriptedVideoAds::FailLoading(const std::string& message) {
    if (!loading_) {
        engine::Debug::LogWarning("Scripted ads: no load to fail");
        return;
    }
    // Cleared before the report, whose handlers may start a new load that raises it again.
    loading_ = false;
    ReportFailedToLoad(*ad_, message);
}

bool ScriptedVideoAds::Show(RewardBasedVideoAd& ad) {
    ad_ = &ad;
    showing_ = true;
    return true;
}

void ScriptedVideoAds::WatchToEnd() {
    if (!showing_) {
        engine::Debug::LogWarning("Scripted ads: no video is showing");
        return;
    }
    // The video stays on show after this, so Close must still follow.
    ReportWatched(*ad_, {"reward", 1});
}

void ScriptedVideoAds::Close() {
    if (!showing_) {
        engine::Debug::LogWarning("Scripted ads: no video is showing");
        return;
    }
    showing_ = false;
    ReportClosed(*ad_);
}

}  // namespace ads
