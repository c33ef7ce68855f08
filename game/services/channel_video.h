#pragma once
// The channel's video for the services' watch buttons, through the bridge to the host
// application: the reward runs once the host reports the video watched.
#include <functional>

namespace game {

// False (logged) when the host cannot play a video; the caller tells the player.
bool PlayChannelVideo(std::function<void()> reward);

}  // namespace game
