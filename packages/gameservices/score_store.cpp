/*
 * Keeps players, scores and achievement progress behind one SQLite connection, with an in-memory
 * database as the last resort. Open tries the path at most twice, the second time after moving a
 * damaged file aside or in read-only mode, before it turns to memory. Reads and writes each
 * prepare a Statement for the length of one call, so none outlives its method. Batch groups writes
 * into one transaction on the same connection, and a commit hook counts transactions in commits_.
 */
#include "packages/gameservices/score_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>

#include "engine/app/debug.h"
#include "engine/settings/damaged_save.h"

namespace gameservices {

namespace {

// Each step is IF NOT EXISTS, so running the script on a file that has the tables changes nothing.
// A NULL unlocked_at marks an achievement not yet unlocked.
constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS players(
    id TEXT PRIMARY KEY, name TEXT NOT NULL, colour INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS scores(
    board TEXT NOT NULL, player TEXT NOT NULL, value INTEGER NOT NULL, at INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS scores_by_player ON scores(board, player, at);
CREATE TABLE IF NOT EXISTS achievements(
    id TEXT PRIMARY KEY, percent REAL NOT NULL, unlocked_at INTEGER);
)";

// One prepared statement; every value goes in through a bound parameter.
class Statement {
public:
    // When preparation fails stmt_ stays null; bind then does nothing, and row and run return
    // false, so callers can chain calls without checking first. Parameters count from 1, result
    // columns from 0.
    Statement(sqlite3* db, const char* sql) : db_(db) {
        if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) {
            engine::Debug::LogError("Offline services: {}", sqlite3_errmsg(db));
            stmt_ = nullptr;
        }
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;

    explicit operator bool() const { return stmt_ != nullptr; }
    Statement& bind(int i, const std::string& v) {
        // SQLITE_TRANSIENT makes SQLite copy the bytes, so v may go away before the statement
        // runs.
        if (stmt_) sqlite3_bind_text(stmt_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& bind(int i, std::int64_t v) {
        if (stmt_) sqlite3_bind_int64(stmt_, i, v);
        return *this;
    }
    Statement& bind(int i, double v) {
        if (stmt_) sqlite3_bind_double(stmt_, i, v);
        return *this;
    }
    // True while a row is ready.
    bool row() {
        if (!stmt_) return false;
        int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) return true;
        if (rc != SQLITE_DONE) engine::Debug::LogError("Offline services: {}", sqlite3_errmsg(db_));
        return false;
    }
    // Runs a statement that returns no rows.
    bool run() {
        if (!stmt_) return false;
        int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_DONE) return true;
        engine::Debug::LogError("Offline services: {}", sqlite3_errmsg(db_));
        return false;
    }
    std::string text(int col) const {
        auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, col));
        return p ? std::string(p) : std::string();
    }
    std::int64_t int64(int col) const { return sqlite3_column_int64(stmt_, col); }
    double real(int col) const { return sqlite3_column_double(stmt_, col); }
    bool isNull(int col) const { return sqlite3_column_type(stmt_, col) == SQLITE_NULL; }

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace

ScoreStore::~ScoreStore() { Close(); }

void ScoreStore::Close() {
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

ScoreStore::Opened ScoreStore::OpenAt(const std::string& path, bool readOnly, std::string& problem) {
    Close();
    int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    int rc = sqlite3_open_v2(path.c_str(), &db_, flags, nullptr);
    if (rc == SQLITE_OK) {
        // Another instance of the game may be writing a score: wait for it, as the save does.
        sqlite3_busy_timeout(db_, kBusyTimeoutMs);
        sqlite3_stmt* check = nullptr;
        std::string verdict;
        // Opening does not read the file, so one that is no database shows up only at this check.
        // A sound file yields the single row "ok"; otherwise the problem rows are joined in
        // verdict.
        rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr);
        while (rc == SQLITE_OK || rc == SQLITE_ROW) {
            rc = sqlite3_step(check);
            if (rc == SQLITE_ROW)
                if (auto* t = sqlite3_column_text(check, 0)) verdict += reinterpret_cast<const char*>(t);
        }
        sqlite3_finalize(check);
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
        if (rc == SQLITE_OK && verdict != "ok") {
            problem = "failed its integrity check: " + verdict;
            Close();
            return Opened::Damaged;
        }
        if (rc == SQLITE_OK && !readOnly) rc = sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK) {
            commits_ = 0;
            // Installed after the schema has run, so creating the tables is not counted. The hook
            // must return 0: any other value turns the commit into a rollback.
            sqlite3_commit_hook(
                db_,
                [](void* self) {
                    ++static_cast<ScoreStore*>(self)->commits_;
                    return 0;
                },
                this);
            return Opened::Sound;
        }
    }
    problem = db_ ? sqlite3_errmsg(db_) : "out of memory";
    Close();
    // Only bytes that are no database make the file damaged; busy, locked or read-only
    // files are sound files out of reach for the moment.
    int primary = rc & 0xff;
    // An extended code holds its primary code in the low byte: 267 & 0xff is 11, SQLITE_CORRUPT.
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? Opened::Damaged : Opened::Unusable;
}

void ScoreStore::Open(const std::string& path) {
    std::string problem;
    Opened opened = OpenAt(path, false, problem);
    if (opened == Opened::Sound) return;
    if (path != ":memory:") {
        std::error_code ec;
        bool exists = std::filesystem::exists(path, ec);
        // The path is opened again only after the move succeeded, as otherwise the same damaged
        // file would be met. A failed move falls through to the memory store.
        if (opened == Opened::Damaged && exists && engine::moveDamagedFile(path, "The offline services file", problem)) {
            if (OpenAt(path, false, problem) == Opened::Sound) return;
        } else if (opened == Opened::Unusable && exists) {
            // Read what is there, so the standings still show; new scores stay in memory.
            std::string why = problem;
            if (OpenAt(path, true, problem) == Opened::Sound) {
                engine::Debug::LogWarning("Offline services file '{}' cannot be written ({}): it is read, and "
                                          "scores of this run are not kept",
                                          path, why);
                return;
            }
        }
        engine::Debug::LogError("Offline services file '{}' cannot be used ({}): scores of this run are kept in memory",
                                path, problem);
    }
    OpenAt(":memory:", false, problem);
}

// Only the outermost batch opens a transaction; writes of an inner one join it and are committed
// when the outer one closes.
ScoreStore::Batch::Batch(ScoreStore& store) : store_(store) {
    if (!store_.db_ || !sqlite3_get_autocommit(store_.db_)) return;  // none, or inside another batch
    open_ = sqlite3_exec(store_.db_, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
}

ScoreStore::Batch::~Batch() {
    // Autocommit is back on when SQLite has already rolled the transaction back after an error, or
    // when the store was reopened meanwhile; there is nothing to commit then.
    if (!open_ || !store_.db_ || sqlite3_get_autocommit(store_.db_)) return;
    if (sqlite3_exec(store_.db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return;
    engine::Debug::LogError("Offline services: the batch of writes was not kept: {}", sqlite3_errmsg(store_.db_));
    // A failed COMMIT can leave the transaction open, and later writes would silently join it, so
    // it is ended here.
    sqlite3_exec(store_.db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

bool ScoreStore::SavePlayer(const Player& p) {
    Statement s(db_, "INSERT INTO players(id, name, colour) VALUES(?1, ?2, ?3) "
                     "ON CONFLICT(id) DO UPDATE SET name = excluded.name, colour = excluded.colour");
    return s.bind(1, p.id).bind(2, p.name).bind(3, static_cast<std::int64_t>(p.colour)).run();
}

std::optional<ScoreStore::Player> ScoreStore::FindPlayer(const std::string& id) const {
    Statement s(db_, "SELECT name, colour FROM players WHERE id = ?1");
    s.bind(1, id);
    if (!s.row()) return std::nullopt;
    return Player{id, s.text(0), static_cast<std::uint32_t>(s.int64(1))};
}

// True means that the statement ran, not that a row was added: with a 500 from three days ago
// stored, reporting 400 or another 500 inserts nothing and still returns true, while 501 is added.
bool ScoreStore::ReportScore(const std::string& board, const std::string& player, std::int64_t value,
                             std::int64_t nowTicks) {
    // A score that does not beat the player's best of the past week adds nothing to either
    // standing, so only better ones are kept.
    Statement s(db_, "INSERT INTO scores(board, player, value, at) SELECT ?1, ?2, ?3, ?4 "
                     "WHERE NOT EXISTS (SELECT 1 FROM scores WHERE board = ?1 AND player = ?2 "
                     "AND at >= ?5 AND value >= ?3)");
    return s.bind(1, board).bind(2, player).bind(3, value).bind(4, nowTicks).bind(5, nowTicks - kWeekTicks).run();
}

std::vector<ScoreStore::Standing> ScoreStore::Ranking(const std::string& board, std::int64_t sinceTicks) const {
    // The inner query numbers each player's scores, best first and earliest among equals, and n =
    // 1 keeps one row per player. Ranks are positions and never shared: with A at 500 since tick
    // 10, B at 500 since tick 5 and C at 700, the order is C 1, B 2, A 3.
    Statement s(db_, "SELECT player, value FROM ("
                     "  SELECT player, value, at, ROW_NUMBER() OVER ("
                     "    PARTITION BY player ORDER BY value DESC, at ASC) AS n"
                     "  FROM scores WHERE board = ?1 AND at >= ?2)"
                     " WHERE n = 1 ORDER BY value DESC, at ASC, player ASC");
    s.bind(1, board).bind(2, sinceTicks);
    std::vector<Standing> out;
    while (s.row()) out.push_back({s.text(0), static_cast<int>(out.size()) + 1, s.int64(1)});
    return out;
}

bool ScoreStore::ReportProgress(const std::string& achievement, double percent, std::int64_t nowTicks) {
    percent = std::clamp(percent, 0.0, 100.0);
    // In the update a bare column name is the stored value and excluded the new one. With 40
    // stored, a report of 30 keeps 40; a report of 100 sets unlocked_at, and COALESCE keeps that
    // first time on later reports.
    Statement s(db_, "INSERT INTO achievements(id, percent, unlocked_at) "
                     "VALUES(?1, ?2, CASE WHEN ?2 >= 100 THEN ?3 END) "
                     "ON CONFLICT(id) DO UPDATE SET percent = MAX(percent, excluded.percent), "
                     "unlocked_at = COALESCE(unlocked_at, excluded.unlocked_at)");
    return s.bind(1, achievement).bind(2, percent).bind(3, nowTicks).run();
}

std::map<std::string, ScoreStore::Progress> ScoreStore::AchievementProgress() const {
    Statement s(db_, "SELECT id, percent, unlocked_at FROM achievements");
    std::map<std::string, Progress> out;
    while (s.row()) out[s.text(0)] = {s.real(1), !s.isNull(2)};
    return out;
}

}  // namespace gameservices
