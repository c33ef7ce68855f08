/*
 * Plays a timed overlay video as plain state. Play fills the texts, stores two handlers, pauses
 * the sound and starts the Run coroutine, which counts down once per frame and calls the watched
 * handler at the end. Close ends the showing, restores the sound and calls the closed handler, so
 * a video skipped early reports closed without watched. visible_ stays true from Play until Close,
 * even after the countdown is over.
 */
#include "packages/ads/video_overlay.h"

#include <algorithm>

#include "engine/app/debug.h"
#include "engine/audio/audio_listener.h"
#include "engine/core/registry.h"
#include "engine/time/time.h"
#include "packages/ads/persistent_overlay.h"

namespace ads {

namespace {
constexpr const char* kPlayingText = "视频播放中，看完即可获得奖励。";
constexpr const char* kWatchedText = "视频已看完，奖励已发放。";
}  // namespace

VideoOverlay& VideoOverlay::Get() { return PersistentOverlay<VideoOverlay>("VideoOverlay"); }

bool VideoOverlay::Play(std::string title, std::function<void()> onWatched, std::function<void()> onClosed) {
    if (visible_) {
        engine::Debug::LogWarning("A video is already playing; '{}' was not started", title);
        return false;
    }
    visible_ = true;
    watched_ = false;
    title_ = std::move(title);
    body_ = kPlayingText;
    onWatched_ = std::move(onWatched);
    onClosed_ = std::move(onClosed);
    // Real time: the menus that offer videos stop the game clock.
    endsAt_ = engine::Time::realtimeSinceStartup() + kLengthSeconds;
    remaining_ = kLengthSeconds;
    // Saved before it is overwritten, so sound that was already paused stays paused after Close.
    soundPausedBefore_ = engine::AudioListener::pause();
    engine::AudioListener::setPause(true);
    running_ = StartCoroutine(Run());
    return true;
}

engine::Routine VideoOverlay::Run() {
    while (remaining_ > 0) {
        co_await engine::NextFrame{};
        // Measured against the fixed end time, so uneven frames add no drift; a frame landing past
        // the end gives 0.
        remaining_ = std::max(0.0f, static_cast<float>(endsAt_ - engine::Time::realtimeSinceStartup()));
    }
    watched_ = true;
    body_ = kWatchedText;
    auto watched = std::move(onWatched_);
    onWatched_ = nullptr;
    if (watched) watched();
}

// With 2.5 s remaining, 5 - 2.5 = 2.5 is still too early; with 2 s remaining, 3 is enough.
bool VideoOverlay::skippable() const { return watched_ || kLengthSeconds - remaining_ >= kSkippableAfterSeconds; }

void VideoOverlay::Close() {
    if (!visible_) return;
    if (!skippable()) {
        engine::Debug::LogDebug("The video cannot be skipped yet");
        return;
    }
    // Without this a skipped video would count on and still report watched.
    StopCoroutine(running_);
    visible_ = false;
    engine::AudioListener::setPause(soundPausedBefore_);
    onWatched_ = nullptr;
    // Cleared before the call: a closed handler may start the next video at once.
    auto closed = std::move(onClosed_);
    onClosed_ = nullptr;
    if (closed) closed();
}

const char* VideoOverlay::closeCaption() const { return watched_ ? "关闭" : skippable() ? "跳过" : "请稍候"; }

LH_REGISTER_COMPONENT(VideoOverlay, t) { t.method("Close", &VideoOverlay::Close); }

}  // namespace ads
