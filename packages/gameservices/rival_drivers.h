#pragma once
// The drivers the offline leaderboard ranks the player against, so it has neighbours.
#include <cstdint>
#include <span>
#include <string_view>

namespace gameservices {

struct RivalDriver {
    std::string_view id;
    std::string_view name;
    std::uint32_t colour;  // 0xRRGGBB, their placeholder picture
    std::int64_t jobs;     // delivered jobs
    std::int64_t km;       // distance driven
};

std::span<const RivalDriver> RivalDrivers();
// The rival's standing on a leaderboard; false for a board they are not on.
bool RivalScore(const RivalDriver& rival, std::string_view leaderboardId, std::int64_t& value);

}  // namespace gameservices
