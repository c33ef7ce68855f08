/*
 * Shows a timed advert card over the game and hides it when its time runs out or Close is called.
 * Show picks the text, raises the screen shield and starts the Countdown coroutine; both endings
 * go through hide, which lowers the shield again.
 */
#include "packages/hostbridge/interstitial_card.h"

#include <algorithm>
#include <array>

#include "engine/core/registry.h"
#include "engine/time/time.h"
#include "packages/ads/persistent_overlay.h"
#include "packages/hostbridge/screen_shield.h"

namespace hostbridge {

namespace {

struct Promotion {
    const char* title;
    const char* body;
};

// Full-screen cards advertise the studio's other games; the smaller panel the channel.
constexpr std::array<Promotion, 3> kGames{{
    {"新游推荐《城市巴士》", "驾驶双层巴士穿行欧洲老城，准点进站，乘客好评拿不停。游戏频道搜索「城市巴士」，免费下载。"},
    {"新游推荐《港口吊车王》", "操纵岸桥起吊集装箱，装满货轮按时出港。游戏频道搜索「港口吊车王」，免费下载。"},
    {"新游推荐《雪山救援》", "开着履带车翻越雪山，把补给送到山顶小屋。游戏频道搜索「雪山救援」，免费下载。"},
}};
constexpr std::array<Promotion, 2> kChannel{{
    {"游戏频道", "每日签到领礼包，热门新游抢先玩，尽在游戏频道。"},
    {"游戏频道", "本周精选：十款免费单机好游戏，离线也能玩。"},
}};

}  // namespace

InterstitialCard& InterstitialCard::Get() { return ads::PersistentOverlay<InterstitialCard>("InterstitialCard"); }

void InterstitialCard::Show(Form form) {
    // A card may still be up, so its countdown is stopped first and only one runs at a time.
    StopCoroutine(running_);
    visible_ = true;
    form_ = form;
    std::size_t& count = shown_[form == Form::Interstitial ? 0 : 1];
    // Each form walks its own list and wraps round: the fourth full-screen card has count 3, and 3
    // % 3 is 0, the first game again.
    const Promotion& p = form == Form::Interstitial ? kGames[count % kGames.size()] : kChannel[count % kChannel.size()];
    ++count;
    title_ = p.title;
    body_ = p.body;
    SetScreenShield(*this, true);
    // Real time: the card is shown while the in-game menu has stopped the game clock.
    endsAt_ = engine::Time::realtimeSinceStartup() + kSeconds;
    remaining_ = kSeconds;
    running_ = StartCoroutine(Countdown());
}

engine::Routine InterstitialCard::Countdown() {
    while (remaining_ > 0) {
        co_await engine::NextFrame{};
        // Measured against the fixed end time, so frame lengths add no drift; the clamp keeps
        // remaining_ from going below zero.
        remaining_ = std::max(0.0f, static_cast<float>(endsAt_ - engine::Time::realtimeSinceStartup()));
    }
    hide();
}

void InterstitialCard::Close() {
    StopCoroutine(running_);
    remaining_ = 0;
    hide();
}

void InterstitialCard::hide() {
    visible_ = false;
    SetScreenShield(*this, false);
}

LH_REGISTER_COMPONENT(InterstitialCard, t) { t.method("Close", &InterstitialCard::Close); }

}  // namespace hostbridge
