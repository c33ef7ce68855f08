/*
 * Fills the screen's rows by joining the fixed achievement catalogue with the stored progress, so
 * an achievement without a record still appears, locked at 0 percent.
 */
#include "packages/gameservices/achievements_screen.h"

#include <fmt/format.h>

#include "packages/gameservices/catalogue.h"

namespace gameservices {

void AchievementsScreen::Show(const ScoreStore& store, const LocalUser& user) {
    visible_ = true;
    // Cleared before the sign-in check, so a signed-out user never sees rows of an earlier
    // showing.
    rows_.clear();
    if (!user.authenticated) {
        body_ = "尚未登录游戏服务，无法查看成就。";
        return;
    }
    auto progress = store.AchievementProgress();
    int unlocked = 0;
    for (const auto& a : Achievements()) {
        Row row{std::string(a.title), std::string(a.description), false, 0};
        if (auto it = progress.find(std::string(a.name)); it != progress.end()) {
            row.unlocked = it->second.unlocked;
            row.percent = it->second.percent;
        }
        unlocked += row.unlocked;
        rows_.push_back(std::move(row));
    }
    body_ = fmt::format("已解锁 {} / {}", unlocked, rows_.size());
}

}  // namespace gameservices
