#include "packages/hostbridge/interstitial_card.h"

#include <algorithm>

#include "engine/core/registry.h"
#include "engine/time/time.h"
#include "packages/ads/persistent_overlay.h"

namespace hostbridge {

InterstitialCard& InterstitialCard::Get() { return ads::PersistentOverlay<InterstitialCard>("InterstitialCard"); }

void InterstitialCard::Show(Form form) {
    StopCoroutine(running_);
    visible_ = true;
    form_ = form;
    if (form == Form::Interstitial) {
        title_ = "精彩推荐";
        body_ = "插屏广告，几秒后自动关闭。";
    } else {
        title_ = "为你推荐";
        body_ = "原生广告，几秒后自动关闭。";
    }
    // Real time: the card is shown while the in-game menu has stopped the game clock.
    endsAt_ = engine::Time::realtimeSinceStartup() + kSeconds;
    remaining_ = kSeconds;
    running_ = StartCoroutine(Countdown());
}

engine::Routine InterstitialCard::Countdown() {
    while (remaining_ > 0) {
        co_await engine::NextFrame{};
        remaining_ = std::max(0.0f, static_cast<float>(endsAt_ - engine::Time::realtimeSinceStartup()));
    }
    visible_ = false;
}

void InterstitialCard::Close() {
    StopCoroutine(running_);
    visible_ = false;
    remaining_ = 0;
}

LH_REGISTER_COMPONENT(InterstitialCard, t) { t.method("Close", &InterstitialCard::Close); }

}  // namespace hostbridge
