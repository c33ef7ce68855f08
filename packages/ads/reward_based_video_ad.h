#pragma once
// The ad client's single rewarded-video object: load a video for a request and an ad unit,
// ask whether one is loaded, show it, and hear that it was watched, closed or failed to load.
// It holds at most one video. Each runtime has its own, so tests never share one.
#include <memory>
#include <string>

#include "engine/core/runtime.h"
#include "packages/ads/ad_event.h"
#include "packages/ads/video_ad_client.h"

namespace ads {

class RewardBasedVideoAd : public engine::Subsystem {
public:
    RewardBasedVideoAd();
    ~RewardBasedVideoAd() override;

    static RewardBasedVideoAd& Instance();

    // Ignored while a video is being fetched, is loaded or is showing.
    void LoadAd(const AdRequest& request, const std::string& adUnitId);
    bool IsLoaded() const { return state_ == State::Loaded; }
    // Shows the loaded video; without one it only logs.
    void Show();

    // The video was watched to its end: pay the reward (once per video).
    AdEvent<Reward> OnAdRewarded;
    // The player dismissed the video, watched or not.
    AdEvent<AdClosedEventArgs> OnAdClosed;
    AdEvent<AdFailedToLoadEventArgs> OnAdFailedToLoad;

    // Puts another client behind the object (the desktop player is the default) and
    // forgets any video of the old one.
    template <class T, class... A>
    T& UseClient(A&&... args) {
        auto client = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *client;
        client_ = std::move(client);
        state_ = State::Idle;
        return ref;
    }

    void beginFrame() override;

private:
    friend class VideoAdClient;
    enum class State { Idle, Loading, Loaded, Showing };
    void loaded();
    void failedToLoad(const std::string& message);
    void watched(const Reward& reward);
    void closed();

    std::unique_ptr<VideoAdClient> client_;
    State state_ = State::Idle;
    bool rewarded_ = false;
};

}  // namespace ads
