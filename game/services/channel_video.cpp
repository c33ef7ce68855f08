#include "game/services/channel_video.h"

#include <exception>

#include "engine/app/debug.h"

namespace game {

namespace {
ChannelVideoPlayer& player() {
    static ChannelVideoPlayer p;
    return p;
}
}  // namespace

void UseChannelVideoPlayer(ChannelVideoPlayer p) { player() = std::move(p); }

bool PlayChannelVideo(std::function<void()> reward) {
    if (!player()) {
        engine::Debug::LogWarning("The channel's video cannot be played: no channel bridge in this game");
        return false;
    }
    try {
        player()(std::move(reward));
        return true;
    } catch (const std::exception& e) {
        engine::Debug::LogWarning("The channel's video could not be started: {}", e.what());
        return false;
    }
}

}  // namespace game
