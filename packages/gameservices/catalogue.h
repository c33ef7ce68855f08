#pragma once
// The game's leaderboards and achievements as the services display them.
#include <span>
#include <string_view>

namespace gameservices {

struct LeaderboardInfo {
    std::string_view id;
    std::string_view title;
    std::string_view unit;  // after the number on the leaderboard screen
};

struct AchievementInfo {
    std::string_view name;  // the identifier used outside Android
    std::string_view title;
    std::string_view description;
};

std::span<const LeaderboardInfo> Leaderboards();
const LeaderboardInfo* FindLeaderboard(std::string_view id);

std::span<const AchievementInfo> Achievements();
// By the name or by the Android identifier; null when the game has no such achievement.
const AchievementInfo* FindAchievement(std::string_view id);

}  // namespace gameservices
