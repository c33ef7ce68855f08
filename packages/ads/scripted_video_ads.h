#pragma once
// An ad client for tests: loads answer as told, and the video is watched or closed on
// command, so a test decides every step.
#include <string>

#include "packages/ads/video_ad_client.h"

namespace ads {

class ScriptedVideoAds final : public VideoAdClient {
public:
    enum class LoadAnswer { OnCommand, Succeed, Fail };
    // How the next loads answer: at once, or when FinishLoading/FailLoading is called.
    LoadAnswer loadAnswer = LoadAnswer::OnCommand;

    void FinishLoading();
    void FailLoading(const std::string& message = "No fill");
    // The shown video runs to its end (watched), then the player closes it.
    void WatchToEnd();
    void Close();

    bool loading() const { return loading_; }
    bool showing() const { return showing_; }
    int loads() const { return loads_; }
    const std::string& lastAdUnitId() const { return lastAdUnitId_; }
    const AdRequest& lastRequest() const { return lastRequest_; }

    void Load(RewardBasedVideoAd& ad, const AdRequest& request, const std::string& adUnitId) override;
    bool Show(RewardBasedVideoAd& ad) override;

private:
    RewardBasedVideoAd* ad_ = nullptr;
    bool loading_ = false, showing_ = false;
    int loads_ = 0;
    std::string lastAdUnitId_;
    AdRequest lastRequest_;
};

}  // namespace ads
