#pragma once
// The desktop's ad client: a load takes a moment of real time and then succeeds, unless
// the setting below makes loads fail (to see the game's failure texts); the video is the
// in-game overlay.
#include "packages/ads/video_ad_client.h"

namespace ads {

// Settings-store switch (bool): every video load fails.
inline constexpr const char* kFailAdLoadsSetting = "Desktop.AdsFailLoads";

class DesktopVideoAds final : public VideoAdClient {
public:
    static constexpr float kLoadSeconds = 0.5f;

    void Load(RewardBasedVideoAd& ad, const AdRequest& request, const std::string& adUnitId) override;
    bool Show(RewardBasedVideoAd& ad) override;
    void Update(RewardBasedVideoAd& ad) override;

private:
    bool fetching_ = false;
    double readyAt_ = 0;
    std::string adUnitId_;
    bool testVideo_ = false;
};

}  // namespace ads
