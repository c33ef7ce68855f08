#pragma once
// The offline services' file: players, leaderboard scores and achievement progress in a
// local SQLite database. A leaderboard keeps each player's best score per week, so both
// the weekly and the all-time standings can be read back.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace gameservices {

class ScoreStore {
public:
    ScoreStore() = default;
    ~ScoreStore();
    ScoreStore(const ScoreStore&) = delete;
    ScoreStore& operator=(const ScoreStore&) = delete;

    // Opens or creates the file (":memory:" keeps nothing), waiting for another instance's
    // lock. Only a damaged file (no database, failing its check) is moved aside, under a
    // name no earlier copy has, and a new one started; a busy or read-only file is read
    // and left as it is; when no file can be used the store lives in memory.
    void Open(const std::string& path);
    bool isOpen() const { return db_ != nullptr; }

    struct Player {
        std::string id;
        std::string name;
        std::uint32_t colour = 0;
    };
    bool SavePlayer(const Player& player);
    std::optional<Player> FindPlayer(const std::string& id) const;

    // Ticks are engine::DateTime ticks. False when the file could not be written.
    bool ReportScore(const std::string& board, const std::string& player, std::int64_t value, std::int64_t nowTicks);
    struct Standing {
        std::string player;
        int rank = 0;
        std::int64_t value = 0;
    };
    // Every player's best score reported at or after sinceTicks, best first; ties go to
    // whoever reached the score first.
    std::vector<Standing> Ranking(const std::string& board, std::int64_t sinceTicks) const;

    // Progress in percent; 100 unlocks. Progress never goes back.
    bool ReportProgress(const std::string& achievement, double percent, std::int64_t nowTicks);
    struct Progress {
        double percent = 0;
        bool unlocked = false;
    };
    std::map<std::string, Progress> AchievementProgress() const;

    // Writes made while a batch is open reach the file together when it closes: one disk
    // sync for all of them instead of one each (seeding a new file writes over a hundred
    // rows). A batch that cannot be written is rolled back whole and logged.
    class Batch {
    public:
        explicit Batch(ScoreStore& store);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        ScoreStore& store_;
        bool open_ = false;
    };
    // Transactions written to the file since it was opened (each lone write is one).
    int commits() const { return commits_; }

    static constexpr int kBusyTimeoutMs = 3000;
    static constexpr std::int64_t kWeekTicks = 7LL * 86400LL * 10'000'000LL;

private:
    enum class Opened { Sound, Damaged, Unusable };
    Opened OpenAt(const std::string& path, bool readOnly, std::string& problem);
    void Close();

    sqlite3* db_ = nullptr;
    int commits_ = 0;
};

}  // namespace gameservices
