#pragma once
// The host's short advert card: a promotion of another of our games or of the channel,
// shown over the game for a few seconds of real time, then it goes by itself; the player
// may close it sooner. While it is up it takes every click (see screen_shield.h).
#include <cstddef>
#include <string>

#include "engine/core/component.h"

namespace hostbridge {

class InterstitialCard : public engine::Component {
public:
    static constexpr float kSeconds = 3;
    enum class Form { Interstitial, Panel };

    static InterstitialCard& Get();

    // Shows the card (again from the start when it is already up), with the next promotion
    // of its form.
    void Show(Form form);
    void Close();

    bool visible() const { return visible_; }
    Form form() const { return form_; }
    const std::string& title() const { return title_; }
    const std::string& body() const { return body_; }
    float remainingSeconds() const { return remaining_; }

private:
    engine::Routine Countdown();
    void hide();

    bool visible_ = false;
    Form form_ = Form::Interstitial;
    std::string title_, body_;
    float remaining_ = 0;
    double endsAt_ = 0;
    std::size_t shown_[2] = {0, 0};  // cards shown so far, per form: the promotions take turns
    engine::Coroutine running_;
};

}  // namespace hostbridge
