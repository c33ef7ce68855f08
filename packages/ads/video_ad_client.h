#pragma once
// What stands behind the rewarded-video object: the desktop player or a scripted one in
// tests. A client answers through the protected reports; the object keeps the order right.
#include <string>

#include "packages/ads/ad_request.h"

namespace ads {

class RewardBasedVideoAd;

struct Reward {
    std::string type;
    double amount = 0;
};
struct AdClosedEventArgs {};
struct AdFailedToLoadEventArgs {
    std::string message;
};

class VideoAdClient {
public:
    virtual ~VideoAdClient() = default;
    // Starts fetching a video; the answer (loaded or failed) may come now or on a later frame.
    virtual void Load(RewardBasedVideoAd& ad, const AdRequest& request, const std::string& adUnitId) = 0;
    // Shows the loaded video; false when it cannot be shown now (the video stays loaded).
    virtual bool Show(RewardBasedVideoAd& ad) = 0;
    // Once per frame, before the game's updates.
    virtual void Update(RewardBasedVideoAd& /*ad*/) {}

protected:
    static void ReportLoaded(RewardBasedVideoAd& ad);
    static void ReportFailedToLoad(RewardBasedVideoAd& ad, const std::string& message);
    static void ReportWatched(RewardBasedVideoAd& ad, const Reward& reward);
    static void ReportClosed(RewardBasedVideoAd& ad);
};

}  // namespace ads
