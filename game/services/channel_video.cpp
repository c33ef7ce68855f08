/*
 * Hands the reward to the ad manager and turns a standard exception thrown at the start into a
 * logged false, so callers need no handler.
 */
#include "game/services/channel_video.h"

#include <exception>

#include "engine/app/debug.h"
#include "game/online/ad_manager.h"

namespace game {

bool PlayChannelVideo(std::function<void()> reward) {
    try {
        AdManager::instance()->ShowVideo(std::move(reward));
        return true;
    } catch (const std::exception& e) {
        engine::Debug::LogWarning("The channel's video could not be started: {}", e.what());
        return false;
    }
}

}  // namespace game
