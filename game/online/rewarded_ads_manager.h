#pragma once
// The rewarded-video controller on "Assets/Ads/RewardedVideo": it keeps one video of the ad
// client loaded, shows it when a breakdown offer asks, and once the client reports the video
// watched pays the reward named by `type` at that moment. Failures only change the text of
// the watch button concerned; the game goes on without the reward.
#include <string>

#include "engine/core/component.h"
#include "packages/ads/reward_based_video_ad.h"

namespace game {

class RewardedAdsManager : public engine::Component {
public:
    ads::RewardBasedVideoAd* rewardBasedVideo = nullptr;
    std::string AndroidAdUnitID;
    std::string IosAdUnitID;
    std::string type;  // the reward of the next video; callers set it before ShowAd

    RewardedAdsManager();
    void Fields(engine::FieldVisitor& v) override;
    void Start() override;

    void RequestRewardedVideo();
    void ShowAd();
    void RewardUser(ads::RewardBasedVideoAd& sender, const ads::Reward& reward);
    void OnClosed(ads::RewardBasedVideoAd& sender, const ads::AdClosedEventArgs& args);
    void OnAdFailedToLoad(ads::RewardBasedVideoAd& sender, const ads::AdFailedToLoadEventArgs& args);

    // The watch button that shows the failures of a reward kind ("" when the kind has none).
    struct WatchButton {
        const char* text;
        const char* button;
    };
    static WatchButton WatchButtonOf(const std::string& type);

private:
    void pay(const std::string& kind);
    void disableWatchButton(const char* caption);
    bool subscribed_ = false;
};

}  // namespace game
