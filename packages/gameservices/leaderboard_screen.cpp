/*
 * Takes a snapshot of each board's all-time standings from the score store for the front-end to
 * draw. The lists change only when Show runs again.
 */
#include "packages/gameservices/leaderboard_screen.h"

#include <fmt/format.h>

#include <limits>

#include "packages/gameservices/catalogue.h"

namespace gameservices {

void LeaderboardScreen::Show(const ScoreStore& store, const LocalUser& user) {
    visible_ = true;
    sections_.clear();
    if (!user.authenticated) {
        body_ = "尚未登录游戏服务，无法查看排行榜。";
        return;
    }
    body_ = "离线排行榜：你的成绩与其他车手的成绩都保存在本机。";
    for (const auto& board : Leaderboards()) {
        Section section{std::string(board.title), {}};
        for (const auto& s : store.Ranking(std::string(board.id), std::numeric_limits<std::int64_t>::min())) {
            bool isPlayer = s.player == user.id;
            // The ranking holds all players, so the player's own row is kept wherever it falls: at
            // rank 14 it follows the ten top rows.
            if (s.rank > kTopRows && !isPlayer) continue;
            auto player = store.FindPlayer(s.player);
            section.rows.push_back({s.rank, player ? player->name : std::string(),
                                    fmt::format("{} {}", s.value, board.unit), isPlayer});
        }
        sections_.push_back(std::move(section));
    }
}

}  // namespace gameservices
