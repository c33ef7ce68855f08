#pragma once
// The game-services client: sign-in of the local user, leaderboards, achievements, player
// profiles and the services' own screens. This is the offline service of the desktop
// game: scores and achievements live in a local file beside the save, ranked against a few
// rival drivers. Every answer reaches its callback on a later frame. Each runtime has its
// own client, with an in-memory store until the game opens the file.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "packages/gameservices/achievements_screen.h"
#include "packages/gameservices/deferred_answers.h"
#include "packages/gameservices/leaderboard_screen.h"
#include "packages/gameservices/profile_pictures.h"
#include "packages/gameservices/score_store.h"
#include "packages/gameservices/types.h"

namespace gameservices {

// Settings-store switches (bool) of the desktop service: sign-in fails; reports fail.
inline constexpr const char* kSignedOutSetting = "Desktop.ServicesSignedOut";
inline constexpr const char* kFailReportsSetting = "Desktop.ServicesFailReports";
// The file in the game's data folder.
inline constexpr const char* kOfflineStoreFile = "leaderboard.db";

class GameServices : public engine::Subsystem {
public:
    static constexpr int kMaxRows = 25;

    GameServices();
    static GameServices& Instance();

    // Keeps the scores in this file from now on; ":memory:" for a store that keeps nothing.
    void OpenOfflineStore(const std::string& path);
    // The file kOfflineStoreFile in the application's data folder.
    void OpenOfflineStore();

    // Signs the local user in; true on success.
    void Authenticate(std::function<void(bool)> done);
    const LocalUser& localUser() const { return user_; }

    void ReportScore(std::int64_t score, const std::string& leaderboardId, std::function<void(bool)> done);
    // Progress in percent; 100 unlocks. Accepts the achievement's name or its Android id.
    void ReportProgress(const std::string& achievementId, double percent, std::function<void(bool)> done);

    // Up to rowCount entries (at most kMaxRows): the top of the board, or a window around
    // the player (the top when the player has no score there).
    void LoadScores(const std::string& leaderboardId, LeaderboardStart start, int rowCount,
                    LeaderboardCollection collection, LeaderboardTimeSpan timeSpan,
                    std::function<void(const LeaderboardScoreData&)> done);
    // Profiles of the known ids among these, in their order; pictures follow a frame later.
    void LoadUsers(const std::vector<std::string>& userIds,
                   std::function<void(const std::vector<std::shared_ptr<const UserProfile>>&)> done);

    void ShowLeaderboardUI();
    void ShowAchievementsUI();
    LeaderboardScreen& leaderboardScreen() { return leaderboardScreen_; }
    const ScoreStore& offlineStore() const { return store_; }
    AchievementsScreen& achievementsScreen() { return achievementsScreen_; }

    void beginFrame() override { answers_.RunDue(); }

private:
    void SeedRivals();
    bool CanReport(const char* what) const;
    LeaderboardScoreData Scores(const std::string& leaderboardId, LeaderboardStart start, int rowCount,
                                LeaderboardCollection collection, LeaderboardTimeSpan timeSpan) const;
    std::shared_ptr<UserProfile> Profile(const ScoreStore::Player& player);

    ScoreStore store_;
    DeferredAnswers answers_;
    ProfilePictures pictures_;
    LocalUser user_;
    std::map<std::string, std::shared_ptr<UserProfile>> profiles_;
    LeaderboardScreen leaderboardScreen_;
    AchievementsScreen achievementsScreen_;
};

}  // namespace gameservices
