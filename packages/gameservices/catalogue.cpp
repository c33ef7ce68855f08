/*
 * Holds the display texts of the leaderboards and achievements and looks them up by identifier.
 * The tables are compile-time constants, so the returned spans and pointers stay valid for the
 * whole run. Achievement texts and the build's identifiers live in two parallel tables joined by
 * index.
 */
#include "packages/gameservices/catalogue.h"

#include <array>

#include "packages/buildconfig/build_settings.h"

namespace gameservices {

namespace {

constexpr std::array<LeaderboardInfo, 2> kLeaderboards{{
    {buildconfig::kJobsLeaderboardId, "完成运输", "单"},
    {buildconfig::kDistanceLeaderboardId, "行驶距离", "公里"},
}};

constexpr std::array<AchievementInfo, 16> kAchievementInfo{{
    {"ontheroad", "上路了", "完成第一单运输。"},
    {"enthusiastic", "热情满满", "完成 20 单运输。"},
    {"workaholic", "工作狂", "完成 50 单运输。"},
    {"newbiedriver", "新手司机", "累计行驶 1000 公里。"},
    {"traveler2", "旅行家", "累计行驶 5000 公里。"},
    {"kingoftheroads", "公路之王", "累计行驶 10000 公里。"},
    {"beginner", "初出茅庐", "达到 3 级。"},
    {"trucker2", "卡车司机", "达到 7 级。"},
    {"expert", "运输专家", "达到 12 级。"},
    {"businessman", "生意人", "累计赚取 200000。"},
    {"wealthy", "富甲一方", "累计赚取 500000。"},
    {"carelessdriver", "粗心司机", "发生 10 次事故。"},
    {"recklessdriver", "鲁莽司机", "发生 50 次事故。"},
    {"clumsydriver", "马路杀手", "发生 100 次事故。"},
    {"truckstacker", "卡车收藏家", "买下所有卡车。"},
    {"trailerstacker", "拖车收藏家", "买下所有拖车。"},
}};

// Compares the two tables name by name at compile time. FindAchievement reads both with one index,
// so swapping two entries in just one table would pair an Android identifier with the wrong text;
// the assertion below stops the build instead.
constexpr bool SameOrderAsBuildSettings() {
    for (std::size_t i = 0; i < kAchievementInfo.size(); ++i)
        if (kAchievementInfo[i].name != buildconfig::kAchievements[i].name) return false;
    return true;
}
static_assert(SameOrderAsBuildSettings(), "every achievement of the build needs its display text");

}  // namespace

std::span<const LeaderboardInfo> Leaderboards() { return kLeaderboards; }

const LeaderboardInfo* FindLeaderboard(std::string_view id) {
    for (const auto& b : kLeaderboards)
        if (b.id == id) return &b;
    return nullptr;
}

std::span<const AchievementInfo> Achievements() { return kAchievementInfo; }

const AchievementInfo* FindAchievement(std::string_view id) {
    if (id.empty()) return nullptr;
    // Either identifier leads to the same entry, so callers can use its name as the common key.
    for (std::size_t i = 0; i < kAchievementInfo.size(); ++i)
        if (kAchievementInfo[i].name == id || buildconfig::kAchievements[i].android == id) return &kAchievementInfo[i];
    return nullptr;
}

}  // namespace gameservices
