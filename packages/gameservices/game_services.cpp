/*
 * Offers sign-in, score and progress reports, leaderboard pages and user profiles on top of a
 * local score store. Requests check the signed-in user, read or write the store at once, and post
 * only the answer to answers_, so callbacks never run inside the call. Sign-in is the exception:
 * its store work and the change to user_ also wait in the posted answer, so reports made before it
 * runs are refused. The two screens read the same store and user.
 */
#include "packages/gameservices/game_services.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/app/application.h"
#include "engine/app/debug.h"
#include "engine/settings/settings.h"
#include "engine/time/datetime.h"
#include "packages/gameservices/catalogue.h"
#include "packages/gameservices/rival_drivers.h"

namespace gameservices {

namespace {
// The id links the stored player, user_ and the reported scores; changing it would cut a player
// off from results already stored under the old one.
const ScoreStore::Player kLocalPlayer{"offline-player", "本机车手", 0x2E86DE};

std::int64_t Now() { return engine::DateTime::Now().ticks; }
}  // namespace

// A store is open from construction on, so calls made before a file is chosen have one to work
// with.
GameServices::GameServices() { OpenOfflineStore(":memory:"); }

// Call this only while a runtime is current, since the pointer is used unchecked.
GameServices& GameServices::Instance() { return engine::Runtime::current()->ensureSubsystem<GameServices>(); }

void GameServices::OpenOfflineStore(const std::string& path) {
    store_.Open(path);
    // SeedRivals opens its own batch inside this one, so batches must be able to nest.
    ScoreStore::Batch batch(store_);
    SeedRivals();
    // The newly opened store may not know a player who signed in on the previous one.
    if (user_.authenticated) store_.SavePlayer(kLocalPlayer);
}

void GameServices::OpenOfflineStore() {
    OpenOfflineStore(engine::Application::persistentDataPath() + "/" + kOfflineStoreFile);
}

// The rivals report their standing again whenever the player comes online, so the weekly
// board has them too.
void GameServices::SeedRivals() {
    std::int64_t now = Now();
    ScoreStore::Batch batch(store_);
    for (const auto& rival : RivalDrivers()) {
        store_.SavePlayer({std::string(rival.id), std::string(rival.name), rival.colour});
        for (const auto& board : Leaderboards()) {
            std::int64_t value = 0;
            // A rival for whom RivalScore answers false gets no entry on that board.
            if (RivalScore(rival, board.id, value))
                store_.ReportScore(std::string(board.id), std::string(rival.id), value, now);
        }
    }
}

void GameServices::Authenticate(std::function<void(bool)> done) {
    if (engine::Settings::GetBool(kSignedOutSetting)) {
        engine::Debug::LogWarning("Game services: sign-in failed, the service is set to signed out");
        answers_.Post([done] {
            if (done) done(false);
        });
        return;
    }
    answers_.Post([this, done] {
        {
            // The scope ends the batch before done runs, so the callback does not work inside it.
            ScoreStore::Batch batch(store_);
            store_.SavePlayer(kLocalPlayer);
            SeedRivals();
        }
        // Set before done(true), so the callback can report scores straight away. The image starts
        // empty and is filled by the answer posted next, one round later.
        user_ = {true, kLocalPlayer.id, kLocalPlayer.name, {}};
        // The picture comes a little after the sign-in, as a download would.
        answers_.Post([this] { user_.image = pictures_.For(kLocalPlayer.id, kLocalPlayer.colour); });
        if (done) done(true);
    });
}

// Shared gate of both kinds of report. Being signed out is checked first, so that reason is logged
// even when reports are also set to fail.
bool GameServices::CanReport(const char* what) const {
    if (!user_.authenticated) {
        engine::Debug::LogWarning("Game services: {} refused, no user is signed in", what);
        return false;
    }
    if (engine::Settings::GetBool(kFailReportsSetting)) {
        engine::Debug::LogWarning("Game services: {} failed, reports are set to fail", what);
        return false;
    }
    return true;
}

void GameServices::ReportScore(std::int64_t score, const std::string& leaderboardId, std::function<void(bool)> done) {
    bool ok = CanReport("score report");
    if (ok && !FindLeaderboard(leaderboardId)) {
        engine::Debug::LogError("Game services: no leaderboard '{}'", leaderboardId);
        ok = false;
    }
    // The score goes into the store now; only the result waits for the next round.
    ok = ok && store_.ReportScore(leaderboardId, user_.id, score, Now());
    answers_.Post([done, ok] {
        if (done) done(ok);
    });
}

void GameServices::ReportProgress(const std::string& achievementId, double percent, std::function<void(bool)> done) {
    bool ok = CanReport("achievement report");
    const AchievementInfo* achievement = FindAchievement(achievementId);
    if (ok && !achievement) {
        engine::Debug::LogError("Game services: no achievement '{}'", achievementId);
        ok = false;
    }
    // NaN is refused here, before it can reach the stored progress.
    if (ok && std::isnan(percent)) {
        engine::Debug::LogError("Game services: achievement '{}' reported without a progress value", achievementId);
        ok = false;
    }
    // The check of ok comes first because achievement is null for an unknown id. Progress is
    // stored under the catalogue name, even when the Android identifier was given, and the
    // achievements screen looks it up by that name.
    ok = ok && store_.ReportProgress(std::string(achievement->name), percent, Now());
    answers_.Post([done, ok] {
        if (done) done(ok);
    });
}

// Builds one page of a board. Each refusal returns early with a status text, and valid is set only
// once the rows are filled. Ranks come from the full ranking, so a page from the middle keeps its
// true positions.
LeaderboardScoreData GameServices::Scores(const std::string& leaderboardId, LeaderboardStart start, int rowCount,
                                          LeaderboardCollection collection, LeaderboardTimeSpan timeSpan) const {
    LeaderboardScoreData data;
    data.leaderboardId = leaderboardId;
    if (!user_.authenticated) {
        data.status = "no user is signed in";
        return data;
    }
    if (!FindLeaderboard(leaderboardId)) {
        data.status = "no such leaderboard";
        return data;
    }
    if (rowCount < 1) {
        data.status = "no rows asked for";
        return data;
    }
    rowCount = std::min(rowCount, kMaxRows);
    // All time uses the smallest 64-bit value, so no report is too old; otherwise the window
    // reaches back one week from now.
    std::int64_t since = timeSpan == LeaderboardTimeSpan::AllTime ? std::numeric_limits<std::int64_t>::min()
                                                                   : Now() - ScoreStore::kWeekTicks;
    auto ranking = store_.Ranking(leaderboardId, since);
    // Searched in the whole ranking, before it is cut to a page, so the player is found at any
    // rank.
    auto mine = std::find_if(ranking.begin(), ranking.end(), [&](const auto& s) { return s.player == user_.id; });
    std::size_t first = 0;
    std::size_t last = std::min<std::size_t>(ranking.size(), rowCount);
    if (collection == LeaderboardCollection::Social) {
        // No friends offline: the player alone.
        if (mine == ranking.end()) ranking.clear();
        else ranking = {{mine->player, 1, mine->value}};
        last = ranking.size();
    } else if (start == LeaderboardStart::PlayerCentered && mine != ranking.end()) {
        // Centres the page on the player but keeps it full near the ends. With 20 entries, 5 rows
        // and the player at index 18, half is 2 and first is 16, which is pulled back to 15,
        // giving indices 15 to 19. At index 1, first is 0 and the page is 0 to 4.
        std::size_t at = static_cast<std::size_t>(mine - ranking.begin());
        std::size_t half = static_cast<std::size_t>(rowCount) / 2;
        first = at > half ? at - half : 0;
        first = std::min(first, ranking.size() > static_cast<std::size_t>(rowCount) ? ranking.size() - rowCount : 0);
        last = std::min(ranking.size(), first + rowCount);
    }
    for (std::size_t i = first; i < last; ++i) data.scores.push_back({ranking[i].player, ranking[i].rank, ranking[i].value});
    data.valid = true;
    return data;
}

void GameServices::LoadScores(const std::string& leaderboardId, LeaderboardStart start, int rowCount,
                              LeaderboardCollection collection, LeaderboardTimeSpan timeSpan,
                              std::function<void(const LeaderboardScoreData&)> done) {
    // Taken at the time of the call, so the callback gets that snapshot even if scores change
    // before it runs.
    auto data = Scores(leaderboardId, start, rowCount, collection, timeSpan);
    if (!data.valid) engine::Debug::LogWarning("Game services: scores of '{}' not loaded: {}", leaderboardId, data.status);
    answers_.Post([done, data] {
        if (done) done(data);
    });
}

// Keeps one shared profile per id, so a picture that arrives later shows up for everyone already
// holding the profile.
std::shared_ptr<UserProfile> GameServices::Profile(const ScoreStore::Player& player) {
    auto& profile = profiles_[player.id];
    if (!profile) {
        profile = std::make_shared<UserProfile>();
        profile->id = player.id;
        profile->userName = player.name;
    }
    return profile;
}

// The answer can be shorter than the request: repeated and unknown ids are dropped, and a
// signed-out user gets an empty list. The rest keep the order asked for.
void GameServices::LoadUsers(const std::vector<std::string>& userIds,
                             std::function<void(const std::vector<std::shared_ptr<const UserProfile>>&)> done) {
    struct Found {
        std::shared_ptr<UserProfile> profile;
        engine::Texture* picture;
    };
    std::vector<Found> found;
    if (user_.authenticated) {
        for (const auto& id : userIds) {
            bool listed = std::any_of(found.begin(), found.end(), [&](const Found& f) { return f.profile->id == id; });
            if (listed) continue;
            if (auto player = store_.FindPlayer(id)) found.push_back({Profile(*player), pictures_.For(id, player->colour)});
        }
    }
    // The captured copy of found holds the shared profiles until the answer has run. Pictures are
    // posted from inside it, so done first sees new profiles without an image.
    answers_.Post([this, done, found] {
        std::vector<std::shared_ptr<const UserProfile>> profiles;
        for (const auto& f : found) profiles.push_back(f.profile);
        if (done) done(profiles);
        // The pictures follow the profiles, as downloads would.
        for (const auto& f : found)
            if (!f.profile->image) answers_.Post([f] { f.profile->image = f.picture; });
    });
}

void GameServices::ShowLeaderboardUI() { leaderboardScreen_.Show(store_, user_); }
// The rows are copied when the screen is shown, so later progress appears only after another call.
void GameServices::ShowAchievementsUI() { achievementsScreen_.Show(store_, user_); }

}  // namespace gameservices
