#pragma once
// The in-game "video": a full-screen overlay that plays for a few seconds of real time, so it
// runs on while the game clock is stopped, with the scene's sound paused under it. Watching
// to the end reports watched; dismissing it (skipping once the first seconds have run,
// closing after the end) reports closed.
#include <functional>
#include <string>

#include "engine/core/component.h"

namespace ads {

class VideoOverlay : public engine::Component {
public:
    static constexpr float kLengthSeconds = 5;
    static constexpr float kSkippableAfterSeconds = 3;

    // The overlay of the running game, created on first use.
    static VideoOverlay& Get();

    // Starts a video. While another one is showing nothing changes and the answer is false.
    bool Play(std::string title, std::function<void()> onWatched, std::function<void()> onClosed);
    // The overlay's one button: skips the video before its end, closes it after. In the
    // first seconds it does nothing, as a phone's video cannot be skipped at once.
    void Close();
    bool skippable() const;

    bool visible() const { return visible_; }
    bool watched() const { return watched_; }
    const std::string& title() const { return title_; }
    const std::string& body() const { return body_; }
    const char* closeCaption() const;
    float remainingSeconds() const { return remaining_; }

private:
    engine::Routine Run();

    bool visible_ = false;
    bool watched_ = false;
    std::string title_, body_;
    float remaining_ = 0;
    double endsAt_ = 0;
    engine::Coroutine running_;
    bool soundPausedBefore_ = false;
    std::function<void()> onWatched_, onClosed_;
};

}  // namespace ads
