// The offline game services: sign-in, reports with their callbacks on a later frame,
// leaderboards with rival neighbours, profiles and pictures, the signed-out and failing
// switches, and the file that keeps it all.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include <sqlite3.h>

#include "engine/settings/settings.h"
#include "engine/time/datetime.h"
#include "packages/buildconfig/build_settings.h"
#include "packages/gameservices/game_services.h"
#include "tests/support/fixture.h"

using namespace gameservices;

namespace {

// Owned strings, built once, because the helpers below take the board id as a std::string.
const std::string kJobs(buildconfig::kJobsLeaderboardId);
const std::string kDistance(buildconfig::kDistanceLeaderboardId);

// Turns the callback interface into plain return values: each helper sends one request, runs one
// frame and hands back what the callback stored. The callbacks write to locals of the helper by
// reference, so the frame has to run before the helper returns.
class OfflineServices : public testing_support::EngineTest {
protected:
    // The clock override is static and the weekly test installs a lambda that refers to its own
    // locals. Clearing it here, which also happens after a failed ASSERT, keeps later code from
    // calling into a dead stack frame.
    ~OfflineServices() override { engine::DateTime::setNowProvider(nullptr); }

    // A request left unanswered fails here just as a refusal does, since an empty optional equals
    // neither true nor false. The ASSERT leaves only this helper; the calling test carries on.
    void SignIn() {
        std::optional<bool> result;
        services.Authenticate([&](bool ok) { result = ok; });
        step();
        ASSERT_EQ(result, true);
    }
    // Reports and waits for the answer, which never comes inside the call.
    bool Report(std::int64_t score, const std::string& board) {
        // Empty means no answer yet, which a plain bool could not tell from a refusal; the check
        // before the step relies on that.
        std::optional<bool> result;
        services.ReportScore(score, board, [&](bool ok) { result = ok; });
        EXPECT_FALSE(result.has_value());
        step();
        // An answer still missing after one frame counts as a refusal.
        return result.value_or(false);
    }
    bool Progress(const std::string& id, double percent) {
        std::optional<bool> result;
        services.ReportProgress(id, percent, [&](bool ok) { result = ok; });
        EXPECT_FALSE(result.has_value());
        step();
        return result.value_or(false);
    }
    // Asks for the public collection only; the test of the social one calls LoadScores itself.
    // Without an answer the caller gets a default-constructed result.
    LeaderboardScoreData Load(const std::string& board, LeaderboardStart start, int rows,
                              LeaderboardTimeSpan span = LeaderboardTimeSpan::AllTime) {
        std::optional<LeaderboardScoreData> data;
        services.LoadScores(board, start, rows, LeaderboardCollection::Public, span,
                            [&](const LeaderboardScoreData& d) { data = d; });
        EXPECT_FALSE(data.has_value());
        step();
        return data.value_or(LeaderboardScoreData{});
    }

    // Bound when the fixture is built. Tests that start a second engine::Runtime must fetch that
    // run's service through Instance() and not use this reference.
    GameServices& services = GameServices::Instance();
};

TEST_F(OfflineServices, SignInGivesTheLocalUserAndThenAPicture) {
    EXPECT_FALSE(services.localUser().authenticated);
    SignIn();
    // Held by reference, so the picture that arrives in the next frame becomes visible through the
    // same variable; a copy would keep its empty image.
    const auto& user = services.localUser();
    EXPECT_TRUE(user.authenticated);
    EXPECT_FALSE(user.id.empty());
    EXPECT_FALSE(user.userName.empty());
    EXPECT_FALSE(user.image) << "the picture arrives after the sign-in";
    step();
    ASSERT_TRUE(user.image);
    EXPECT_GT(user.image->width, 1);
}

TEST_F(OfflineServices, ReportsAnswerOnALaterFrameAndAchievementsAcceptBothIdentifiers) {
    SignIn();
    EXPECT_TRUE(Report(12, kJobs));
    // An unknown board is refused through the callback, not by an exception.
    EXPECT_FALSE(Report(12, "no-such-board"));

    struct Case {
        std::string id;
        double percent;
        bool ok;
    } cases[] = {
        {"ontheroad", 100, true},
        {std::string(buildconfig::AchievementId("expert", true)), 100, true},
        {"workaholic", 40, true},  // progress without unlocking
        {"nosuchachievement", 100, false},
        {"wealthy", std::nan(""), false},
    };
    // Goes through an achievement's own name, its Android id, partial progress, an unknown id and
    // a percentage that is not a number. The last two must be refused without touching the totals
    // checked below.
    for (const auto& c : cases) EXPECT_EQ(Progress(c.id, c.percent), c.ok) << c.id;
    EXPECT_TRUE(engine::Debug::contains("no achievement 'nosuchachievement'"));

    services.ShowAchievementsUI();
    const auto& screen = services.achievementsScreen();
    EXPECT_TRUE(screen.visible());
    // Two of the five reports unlock something: ontheroad and expert at 100. Workaholic at 40 is
    // stored but not counted, and the refused ones add nothing.
    EXPECT_EQ(screen.body(), "已解锁 2 / 16");
    // Has to be an ASSERT, as the fixed indices up to 8 below would otherwise read past a shorter
    // list.
    ASSERT_EQ(screen.rows().size(), 16u);
    EXPECT_TRUE(screen.rows()[0].unlocked);   // ontheroad
    EXPECT_TRUE(screen.rows()[8].unlocked);   // expert, reported by its Android id
    EXPECT_FALSE(screen.rows()[2].unlocked);  // workaholic at 40 %
    EXPECT_EQ(screen.rows()[2].percent, 40);
}

TEST_F(OfflineServices, PlayerCentredScoresShowTheNeighboursAroundThePlayer) {
    SignIn();
    // Taken from the fixture's service but compared with rows from the fresh ones, so the local
    // player's id must be the same in each run.
    const std::string me = services.localUser().id;
    // Rivals drove 23500, 16000, 11200, 7900, 5200, 3100, 1700 and 640 km.
    struct Case {
        // The eight rivals and the player make nine rows, of which seven are asked for. With 6000
        // km four rivals are ahead, so the player is 5th with three rows on either side: ranks 2
        // to 8. With 30000 km the window stops at the top, ranks 1 to 7; with 100 km it stops at
        // the bottom, ranks 3 to 9.
        std::int64_t km;
        int firstRank;    // of the seven rows shown
        int playerRank;
    } cases[] = {{6000, 2, 5}, {30000, 1, 1}, {100, 3, 9}};
    for (const auto& c : cases) {
        // Must exist before Instance() is called, so that the service belongs to this run. With
        // one shared service the best of 30000 km from the second case would hide the 100 km of
        // the third.
        engine::Runtime fresh;  // a new service each time
        auto& s = GameServices::Instance();
        s.Authenticate(nullptr);
        fresh.Step(0.016f);
        // The report and the load go out in the same frame, so the load has to see a score sent
        // just before it. A null callback is allowed when the answer doesn't matter.
        s.ReportScore(c.km, kDistance, nullptr);
        std::optional<LeaderboardScoreData> data;
        s.LoadScores(kDistance, LeaderboardStart::PlayerCentered, 7, LeaderboardCollection::Public,
                     LeaderboardTimeSpan::AllTime, [&](const LeaderboardScoreData& d) { data = d; });
        fresh.Step(0.016f);
        ASSERT_TRUE(data && data->valid) << c.km;
        ASSERT_EQ(data->scores.size(), 7u) << c.km;
        EXPECT_EQ(data->scores.front().rank, c.firstRank) << c.km;
        for (std::size_t i = 1; i < data->scores.size(); ++i)
            EXPECT_GE(data->scores[i - 1].value, data->scores[i].value);
        auto mine = std::find_if(data->scores.begin(), data->scores.end(), [&](const Score& x) { return x.userId == me; });
        ASSERT_NE(mine, data->scores.end()) << c.km;
        EXPECT_EQ(mine->rank, c.playerRank);
        EXPECT_EQ(mine->value, c.km);
    }

    // Back on the fixture's own service, where the player has not reported anything yet.
    auto top = Load(kDistance, LeaderboardStart::TopScores, 3);
    ASSERT_EQ(top.scores.size(), 3u);
    EXPECT_EQ(top.scores[0].rank, 1);
    EXPECT_EQ(top.scores[0].value, 23500);

    Report(6000, kDistance);
    std::optional<LeaderboardScoreData> friends;
    // Called directly because Load always asks for the public board.
    services.LoadScores(kDistance, LeaderboardStart::TopScores, 7, LeaderboardCollection::Social,
                        LeaderboardTimeSpan::AllTime, [&](const LeaderboardScoreData& d) { friends = d; });
    step();
    ASSERT_TRUE(friends && friends->valid);
    ASSERT_EQ(friends->scores.size(), 1u) << "offline the player has no friends on the board";
    EXPECT_EQ(friends->scores[0].userId, me);
    // Ranks count within the requested collection: the same 6000 km would be 5th on the public
    // board.
    EXPECT_EQ(friends->scores[0].rank, 1);
}

TEST_F(OfflineServices, ProfilesCarryNamesAndThePicturesFollowAFrameLater) {
    SignIn();
    auto top = Load(kJobs, LeaderboardStart::TopScores, 2);
    ASSERT_EQ(top.scores.size(), 2u);
    std::vector<std::shared_ptr<const UserProfile>> profiles;
    bool answered = false;
    // The stranger stands in the middle on purpose: the answer must drop it and keep the order of
    // the request, so the second rival moves up to index 1.
    services.LoadUsers({top.scores[0].userId, "stranger", top.scores[1].userId},
                       [&](const auto& p) { profiles = p, answered = true; });
    EXPECT_FALSE(answered);
    step();
    ASSERT_TRUE(answered);
    ASSERT_EQ(profiles.size(), 2u) << "an unknown id has no profile";
    EXPECT_EQ(profiles[0]->userName, "周长途");
    EXPECT_EQ(profiles[1]->id, top.scores[1].userId);
    // The profiles are shared pointers, so the picture is filled into the very objects already
    // delivered, and the same list is read again after the next step.
    EXPECT_FALSE(profiles[0]->image);
    step();
    ASSERT_TRUE(profiles[0]->image);
    EXPECT_NE(profiles[0]->image->tint, profiles[1]->image->tint);
}

TEST_F(OfflineServices, WeeklyScoresForgetLastWeeksBest) {
    engine::DateTime day0 = engine::DateTime::Make(2024, 3, 1, 12);
    engine::DateTime now = day0;
    // The lambda reads now by reference, so assigning to that variable moves the engine's clock.
    engine::DateTime::setNowProvider([&] { return now; });
    SignIn();
    EXPECT_TRUE(Report(8000, kDistance));
    // Ten days put the first report outside the current week, whichever weekday a week starts on.
    now = day0.AddHours(24 * 10);
    // Signing in again comes after the jump because a sign-in also writes the rivals, and the
    // weekly board below is expected to hold all eight of them.
    SignIn();
    EXPECT_TRUE(Report(3000, kDistance));
    const std::string me = services.localUser().id;
    auto valueOfMe = [&](const LeaderboardScoreData& d) {
        for (const auto& s : d.scores)
            if (s.userId == me) return s.value;
        // Stands for a player who is not on the board. The type is spelled out because both
        // returns of this lambda must deduce the same one.
        return std::int64_t{-1};
    };
    // 25 rows are more than the nine on the board, so the player cannot fall outside the window.
    // The all-time board keeps the better 8000 although 3000 is the newer report.
    EXPECT_EQ(valueOfMe(Load(kDistance, LeaderboardStart::PlayerCentered, 25, LeaderboardTimeSpan::AllTime)), 8000);
    auto weekly = Load(kDistance, LeaderboardStart::PlayerCentered, 25, LeaderboardTimeSpan::Weekly);
    EXPECT_EQ(valueOfMe(weekly), 3000);
    EXPECT_EQ(weekly.scores.size(), 9u) << "the rivals are on this week's board too";
}

TEST_F(OfflineServices, SignedOutServicesRefuseEverything) {
    engine::Settings::SetBool(kSignedOutSetting, true);
    std::optional<bool> signedIn;
    services.Authenticate([&](bool ok) { signedIn = ok; });
    step();
    // Compares with false and not with empty: the refusal has to arrive as an answer.
    EXPECT_EQ(signedIn, false);
    EXPECT_FALSE(services.localUser().authenticated);

    EXPECT_FALSE(Report(5, kJobs));
    EXPECT_FALSE(Progress("ontheroad", 100));
    auto data = Load(kJobs, LeaderboardStart::TopScores, 7);
    EXPECT_FALSE(data.valid);
    EXPECT_TRUE(data.scores.empty());
    bool answered = false;
    // Becomes true only if the callback ran and its list was empty, so one flag checks both.
    services.LoadUsers({"rival-wang"}, [&](const auto& p) { answered = p.empty(); });
    step();
    EXPECT_TRUE(answered);

    services.ShowLeaderboardUI();
    EXPECT_TRUE(services.leaderboardScreen().visible());
    // The screen still opens when signed out, but shows a message in place of the boards.
    EXPECT_TRUE(services.leaderboardScreen().sections().empty());
    EXPECT_NE(services.leaderboardScreen().body().find("尚未登录"), std::string::npos);
}

TEST_F(OfflineServices, FailingReportsStoreNothing) {
    // Signed in first, so the refusals below come from the failing switch and not from a missing
    // sign-in.
    SignIn();
    engine::Settings::SetBool(kFailReportsSetting, true);
    EXPECT_FALSE(Report(500, kJobs));
    EXPECT_FALSE(Progress("ontheroad", 100));
    // Switched off again before the screens are read, so that they show what was really stored.
    engine::Settings::SetBool(kFailReportsSetting, false);

    services.ShowLeaderboardUI();
    for (const auto& row : services.leaderboardScreen().sections().at(0).rows) EXPECT_FALSE(row.isPlayer);
    services.ShowAchievementsUI();
    EXPECT_EQ(services.achievementsScreen().body(), "已解锁 0 / 16");
}

TEST_F(OfflineServices, LeaderboardScreenListsBothBoardsWithThePlayer) {
    SignIn();
    Report(40, kJobs);
    Report(8100, kDistance);
    services.ShowLeaderboardUI();
    const auto& sections = services.leaderboardScreen().sections();
    ASSERT_EQ(sections.size(), 2u);
    EXPECT_EQ(sections[1].title, "行驶距离");
    ASSERT_EQ(sections[1].rows.size(), 9u);
    // 8100 km lies behind 23500, 16000 and 11200 and ahead of 7900, which gives rank 4 at index 3.
    // The file tests below look for the player in the same row.
    EXPECT_EQ(sections[1].rows[3].value, "8100 公里");
    EXPECT_TRUE(sections[1].rows[3].isPlayer);
    EXPECT_EQ(sections[1].rows[3].rank, 4);
    services.leaderboardScreen().Close();
    EXPECT_FALSE(services.leaderboardScreen().visible());
}

class OfflineServicesFile : public OfflineServices {
protected:
    // The folder members are already initialised when this body runs. Clearing first removes what
    // an interrupted earlier run may have left behind.
    OfflineServicesFile() {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    ~OfflineServicesFile() override { std::filesystem::remove_all(dir); }
    // One folder per test: ctest runs the cases side by side.
    std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) /
                                (std::string("longhaul_services_") +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Built from dir, so it must stay declared after it.
    std::string file = (dir / kOfflineStoreFile).string();

    // A later run of the game opens the same store and signs its player in.
    GameServices& SignedInAgain(engine::Runtime& next) {
        // The caller has to construct its Runtime before this call, because Instance() is what
        // picks up the new run's service. The callers use the returned reference only while that
        // Runtime is alive.
        auto& later = GameServices::Instance();
        later.OpenOfflineStore(file);
        later.Authenticate(nullptr);
        next.Step(0.016f);
        return later;
    }
};

// The first service still has the store open when the second one reads it, so the report must
// reach the file when it is made and not at shutdown.
TEST_F(OfflineServicesFile, ScoresAndAchievementsOutliveTheRun) {
    services.OpenOfflineStore(file);
    SignIn();
    ASSERT_TRUE(Report(8100, kDistance));
    ASSERT_TRUE(Progress("beginner", 100));
    {
        engine::Runtime next;
        auto& later = SignedInAgain(next);
        later.ShowLeaderboardUI();
        EXPECT_TRUE(later.leaderboardScreen().sections().at(1).rows.at(3).isPlayer);
        later.ShowAchievementsUI();
        EXPECT_EQ(later.achievementsScreen().body(), "已解锁 1 / 16");
    }
}

TEST_F(OfflineServicesFile, ANewFileIsSeededAndSignedIntoInOneWriteEach) {
    services.OpenOfflineStore(file);
    EXPECT_EQ(services.offlineStore().commits(), 1) << "the rivals' players and scores go to the disk together";
    SignIn();
    EXPECT_EQ(services.offlineStore().commits(), 2) << "the sign-in writes the player and the rivals again at once";
    ASSERT_TRUE(Report(8100, kDistance));
    // One report adds one commit; a higher count would mean that a single score is written in
    // several steps.
    EXPECT_EQ(services.offlineStore().commits(), 3);
    services.ShowLeaderboardUI();
    EXPECT_TRUE(services.leaderboardScreen().sections().at(1).rows.at(3).isPlayer) << "the seeded rivals are there";
}

int DamagedCopies(const std::filesystem::path& dir) {
    int n = 0;
    // rfind with position 0 finds the prefix only at the very start of the name, and the
    // comparison adds 1 or 0 to the count.
    for (auto& e : std::filesystem::directory_iterator(dir))
        n += e.path().filename().string().rfind(std::string(kOfflineStoreFile) + ".damaged-", 0) == 0;
    return n;
}

TEST_F(OfflineServicesFile, ADamagedFileIsMovedAsideUnderANameOfItsOwnAndPlayGoesOn) {
    // Two damaged files in one second: the second copy must not overwrite the first.
    for (int round = 0; round < 2; ++round) {
        // The temporary stream is flushed and closed at the end of this statement, before the
        // service opens the file. It also truncates, so the second round damages the fresh store
        // left by the first.
        std::ofstream(file) << "this is not a database, just some bytes long enough to be read as a header......";
        services.OpenOfflineStore(file);
        // The count must go from 1 to 2; it would stay at 1 if the second copy reused the first
        // one's name.
        EXPECT_EQ(DamagedCopies(dir), round + 1);
    }
    EXPECT_TRUE(engine::Debug::contains("The offline services file"));
    SignIn();
    EXPECT_TRUE(Report(3, kJobs));
}

TEST_F(OfflineServicesFile, ABusyFileIsWaitedForAndKept) {
    services.OpenOfflineStore(file);
    SignIn();
    ASSERT_TRUE(Report(8100, kDistance));
    // Another instance holds the file for 0.3 s while this one starts.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // While this transaction is open, no other connection can write to the file.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    // The lock is released from a second thread because the main thread is meanwhile inside
    // OpenOfflineStore, which has to wait it out.
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    });
    {
        engine::Runtime next;
        auto& later = GameServices::Instance();
        later.OpenOfflineStore(file);
        // Joined before the connection is closed further down, and before the std::thread is
        // destroyed, which would end the program if it were still joinable.
        release.join();
        later.Authenticate(nullptr);
        next.Step(0.016f);
        later.ShowLeaderboardUI();
        EXPECT_TRUE(later.leaderboardScreen().sections().at(1).rows.at(3).isPlayer);
    }
    sqlite3_close(other);
    // A locked file must not be taken for a damaged one and moved aside.
    EXPECT_EQ(DamagedCopies(dir), 0);
}

TEST_F(OfflineServicesFile, AReadOnlyFileIsReadAndLeftAsItIs) {
    services.OpenOfflineStore(file);
    SignIn();
    ASSERT_TRUE(Report(8100, kDistance));
    std::filesystem::permissions(file, std::filesystem::perms::owner_read);
    // The folder is closed to writing too, so no file can be created beside the store and the
    // store can't be renamed. The exec right stays, since without it the file could not be reached
    // at all.
    std::filesystem::permissions(dir, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    // If the probe file can be created, permissions don't bind this user and the test would prove
    // nothing.
    if (std::ofstream(dir / "probe")) GTEST_SKIP() << "running with rights that ignore permissions";
    {
        engine::Runtime next;
        auto& later = SignedInAgain(next);
        later.ShowLeaderboardUI();
        EXPECT_TRUE(later.leaderboardScreen().sections().at(1).rows.at(3).isPlayer);
    }
    // Write access has to come back so that the fixture can delete the folder's contents.
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
    EXPECT_EQ(DamagedCopies(dir), 0);
}

}  // namespace
