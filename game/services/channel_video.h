#pragma once
// The channel's video (through the host bridge) for the services' watch buttons: the reward
// runs once the host reports the video watched. The bridge's controller reaches the services
// through the player set here; without one no video can be played and the caller says so.
#include <functional>

namespace game {

using ChannelVideoPlayer = std::function<void(std::function<void()> reward)>;

// False when no video could be started (logged).
bool PlayChannelVideo(std::function<void()> reward);
// Replaces the player; an empty one removes it.
void UseChannelVideoPlayer(ChannelVideoPlayer player);

}  // namespace game
