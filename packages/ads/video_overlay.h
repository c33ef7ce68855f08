#pragma once
// The in-game "video": a full-screen overlay that plays for a few seconds of real time, so it
// runs on while the game clock is stopped. Watching to the end reports watched; dismissing
// it (skipping before the end, closing after) reports closed.
#include <functional>
#include <string>

#include "engine/core/component.h"

namespace ads {

class VideoOverlay : public engine::Component {
public:
    static constexpr float kLengthSeconds = 5;

    // The overlay of the running game, created on first use.
    static VideoOverlay& Get();

    // Starts a video. While another one is showing nothing changes and the answer is false.
    bool Play(std::string title, std::function<void()> onWatched, std::function<void()> onClosed);
    // The overlay's one button: skips the video before its end, closes it after.
    void Close();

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
    std::function<void()> onWatched_, onClosed_;
};

}  // namespace ads
