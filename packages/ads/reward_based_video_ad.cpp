/*
 * Guards the life of one video as a state machine: LoadAd and Show move it forward, and the
 * client's reports count only in the state that expects them; in any other they are dropped. The
 * client is driven once a frame through beginFrame and may report from inside that call.
 */
#include "packages/ads/reward_based_video_ad.h"

#include "engine/app/debug.h"
#include "packages/ads/desktop_video_ads.h"

namespace ads {

RewardBasedVideoAd::RewardBasedVideoAd() : client_(std::make_unique<DesktopVideoAds>()) {}
RewardBasedVideoAd::~RewardBasedVideoAd() = default;

RewardBasedVideoAd& RewardBasedVideoAd::Instance() {
    return engine::Runtime::current()->ensureSubsystem<RewardBasedVideoAd>();
}

void RewardBasedVideoAd::LoadAd(const AdRequest& request, const std::string& adUnitId) {
    if (state_ != State::Idle) {
        engine::Debug::LogDebug("A rewarded video is already loading, loaded or showing; no new load");
        return;
    }
    // Set before the call, because a client may answer inside Load and loaded() drops an answer in
    // any other state.
    state_ = State::Loading;
    client_->Load(*this, request, adUnitId);
}

void RewardBasedVideoAd::Show() {
    if (state_ != State::Loaded) {
        engine::Debug::LogWarning("No rewarded video is loaded to show");
        return;
    }
    state_ = State::Showing;
    rewarded_ = false;
    // A client that declines leaves the video loaded for another try.
    if (!client_->Show(*this)) state_ = State::Loaded;
}

void RewardBasedVideoAd::beginFrame() { client_->Update(*this); }

void RewardBasedVideoAd::loaded() {
    if (state_ == State::Loading) state_ = State::Loaded;
}

void RewardBasedVideoAd::failedToLoad(const std::string& message) {
    if (state_ != State::Loading) return;
    // Idle before the event, so a handler can call LoadAd again straight away.
    state_ = State::Idle;
    engine::Debug::LogWarning("Rewarded video failed to load: {}", message);
    OnAdFailedToLoad.Raise(*this, {message});
}

void RewardBasedVideoAd::watched(const Reward& reward) {
    // The state stays Showing after the reward, since closed() still has to follow; the flag stops
    // a second payment.
    if (state_ != State::Showing || rewarded_) return;
    rewarded_ = true;
    OnAdRewarded.Raise(*this, reward);
}

void RewardBasedVideoAd::closed() {
    if (state_ != State::Showing) return;
    state_ = State::Idle;
    OnAdClosed.Raise(*this, {});
}

// Derived clients report through these, since friendship with RewardBasedVideoAd is not inherited.
void VideoAdClient::ReportLoaded(RewardBasedVideoAd& ad) { ad.loaded(); }
void VideoAdClient::ReportFailedToLoad(RewardBasedVideoAd& ad, const std::string& message) { ad.failedToLoad(message); }
void VideoAdClient::ReportWatched(RewardBasedVideoAd& ad, const Reward& reward) { ad.watched(reward); }
void VideoAdClient::ReportClosed(RewardBasedVideoAd& ad) { ad.closed(); }

}  // namespace ads
