#pragma once
// What the game-services client answers with: leaderboard entries, player profiles and
// the signed-in local user.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/asset.h"

namespace gameservices {

enum class LeaderboardStart { TopScores, PlayerCentered };
// Public: every player; Social: the player's friends (offline there are none but oneself).
enum class LeaderboardCollection { Public, Social };
enum class LeaderboardTimeSpan { Weekly, AllTime };

struct Score {
    std::string userId;
    int rank = 0;
    std::int64_t value = 0;
};

struct LeaderboardScoreData {
    bool valid = false;
    std::string status;  // why an answer is not valid, for the log
    std::string leaderboardId;
    std::vector<Score> scores;  // best first
};

// A player as the services know them; the picture arrives a little after the profile.
struct UserProfile {
    std::string id;
    std::string userName;
    engine::Handle<engine::Texture> image;
};

struct LocalUser {
    bool authenticated = false;
    std::string id;
    std::string userName;
    engine::Handle<engine::Texture> image;
};

}  // namespace gameservices
