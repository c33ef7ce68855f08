#include "engine/settings/sqlite_settings_store.h"

#include <fmt/format.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <cctype>

#include "engine/app/debug.h"
#include "engine/settings/damaged_save.h"
#include "engine/settings/setting_encoding.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// The owner's write permission decides, even for a user the system would let through: a
// save the player made read-only stays untouched.
bool writeProtected(const fs::path& file) {
    std::error_code ec;
    auto st = fs::status(file, ec);
    return !ec && fs::exists(st) && (st.permissions() & fs::perms::owner_write) == fs::perms::none;
}

// Errors that say the bytes of the file are wrong, as opposed to the file being busy or
// out of reach for the moment; only those make a save damaged.
bool damageError(int rc) { return (rc & 0xff) == SQLITE_NOTADB || (rc & 0xff) == SQLITE_CORRUPT; }

// A file name as an SQLite URI ("file:/a%20b/save.db").
std::string uriOf(const fs::path& file) {
    std::string out = "file:";
    for (unsigned char c : fs::absolute(file).string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') out += static_cast<char>(c);
        else out += fmt::format("%{:02X}", c);
    }
    return out;
}

class Statement {
public:
    Statement(sqlite3* db, const char* sql) { rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr); }
    ~Statement() { sqlite3_finalize(s); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    int rc;
    sqlite3_stmt* s = nullptr;
};

// The first text column of every row, joined with sep; rc holds the last step's result.
std::string columnTexts(Statement& q, const char* sep) {
    std::string out;
    if (q.rc != SQLITE_OK) return out;
    while ((q.rc = sqlite3_step(q.s)) == SQLITE_ROW) {
        if (!out.empty()) out += sep;
        if (const unsigned char* t = sqlite3_column_text(q.s, 0)) out += reinterpret_cast<const char*>(t);
    }
    if (q.rc == SQLITE_DONE) q.rc = SQLITE_OK;
    return out;
}

}  // namespace

enum class SqliteSettingsStore::Loaded { Sound, Damaged, Unusable };

std::unique_ptr<SqliteSettingsStore> SqliteSettingsStore::open(const fs::path& file) {
    // A second round follows only a file moved aside, so it starts from an empty file.
    for (int round = 0; round < 2; ++round) {
        bool readOnly = writeProtected(file);
        sqlite3* db = nullptr;
        int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
        int rc = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
        readOnly = readOnly || sqlite3_db_readonly(db, "main") == 1;  // e.g. a read-only file system
        std::unique_ptr<SqliteSettingsStore> store(new SqliteSettingsStore(file, db, readOnly));
        std::string problem = rc == SQLITE_OK ? "" : sqlite3_errstr(rc);
        Loaded loaded = rc == SQLITE_OK ? store->load(problem) : Loaded::Unusable;
        if (loaded == Loaded::Sound) {
            if (store->readOnly_)
                Debug::LogWarning("The save file {} is read-only{}. It was read as it is: progress is there, but "
                                  "changes made in this run will not be kept",
                                  file.string(), readOnly ? "" : " (nothing can be written beside it)");
            return store;
        }
        store.reset();
        if (loaded == Loaded::Unusable) {
            std::error_code ec;
            if (fs::is_regular_file(file, ec))
                if (auto readable = openReadOnly(file, problem)) return readable;
            Debug::LogError("Cannot use the save file {}: {}", file.string(), problem);
            return nullptr;
        }
        if (!moveDamagedSave(file, problem)) return nullptr;
    }
    return nullptr;
}

std::unique_ptr<SqliteSettingsStore> SqliteSettingsStore::openReadOnly(const fs::path& file, const std::string& why) {
    // Nothing may be written beside the save (a read-only folder, a full disk), yet its
    // bytes can still be read. Without a journal beside it the file alone is the save and
    // is read as an unchanging file; with one, the pair is read from a copy elsewhere,
    // so the latest values in the journal are not missed.
    std::error_code ec;
    fs::path wal = file.string() + "-wal";
    bool journal = fs::exists(wal, ec) && fs::file_size(wal, ec) > 0 && !ec;
    fs::path copyDir;
    std::string uri;
    if (journal) {
        std::string pattern = (fs::temp_directory_path(ec) / "longhaul-save-XXXXXX").string();
        if (!mkdtemp(pattern.data())) return nullptr;
        copyDir = pattern;
        fs::copy_file(file, copyDir / "save.db", ec);
        if (!ec) fs::copy_file(wal, copyDir / "save.db-wal", ec);
        if (ec) {
            fs::remove_all(copyDir, ec);
            return nullptr;
        }
        uri = uriOf(copyDir / "save.db") + "?mode=ro";
    } else {
        uri = uriOf(file) + "?immutable=1";
    }
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    std::unique_ptr<SqliteSettingsStore> store(new SqliteSettingsStore(file, db, true));
    std::string problem;
    bool sound = rc == SQLITE_OK && store->load(problem) == Loaded::Sound;
    // Every value is in memory now; the file is not needed again.
    sqlite3_close_v2(store->db_);
    store->db_ = nullptr;
    if (!copyDir.empty()) fs::remove_all(copyDir, ec);
    if (!sound) return nullptr;
    Debug::LogWarning("The save file {} cannot be written ({}). It was read as it is: progress is there, but changes "
                      "made in this run will not be kept",
                      file.string(), why);
    return store;
}

SqliteSettingsStore::SqliteSettingsStore(fs::path file, sqlite3* db, bool readOnly)
    : file_(std::move(file)), db_(db), readOnly_(readOnly) {}

SqliteSettingsStore::~SqliteSettingsStore() {
    // The last chance for values a refused write left in memory; what does not get
    // through now is lost, and the player's log says which.
    std::string error = readOnly_ ? "the file is read-only" : "";
    if (!unsaved_.empty() && !saveUnsaved(error)) {
        std::string keys;
        for (const std::string& k : unsaved_) keys += (keys.empty() ? "'" : ", '") + k + "'";
        Debug::LogError("{} changed value(s) of this run could not be saved to {} ({}) and are lost: {}",
                        unsaved_.size(), file_.string(), error, keys);
    }
    sqlite3_finalize(upsert_);
    sqlite3_close_v2(db_);
}

SqliteSettingsStore::Loaded SqliteSettingsStore::load(std::string& problem) {
    // Another instance or a backup tool may hold the file for a moment: wait, do not fail.
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // Nothing is written before the file is known to be a save: a file moved aside keeps
    // exactly the bytes it had.
    Statement check(db_, "PRAGMA quick_check");
    std::string verdict = columnTexts(check, "; ");
    if (check.rc != SQLITE_OK) {
        problem = sqlite3_errmsg(db_);
        return damageError(check.rc) ? Loaded::Damaged : Loaded::Unusable;
    }
    if (verdict != "ok") {
        problem = "failed its integrity check: " + verdict;
        return Loaded::Damaged;
    }
    bool hasTable = false;
    if (Loaded layout = checkLayout(problem, hasTable); layout != Loaded::Sound) return layout;
    if (readOnly_) return hasTable ? loadValues(problem) : Loaded::Sound;  // nothing to read, nothing to keep

    Statement journal(db_, "PRAGMA journal_mode=WAL");
    if (columnTexts(journal, "") != "wal")
        Debug::LogWarning("The save file {} runs without its write-ahead journal: {}", file_.string(),
                          sqlite3_errmsg(db_));
    const char* setup = hasTable ? "PRAGMA synchronous=NORMAL"
                                 : "PRAGMA synchronous=NORMAL;"
                                   "CREATE TABLE kv(key TEXT PRIMARY KEY, type INTEGER, value) WITHOUT ROWID";
    if (sqlite3_exec(db_, setup, nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v3(db_,
                           "INSERT INTO kv(key, type, value) VALUES(?1, ?2, ?3) "
                           "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                           -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr) != SQLITE_OK) {
        problem = sqlite3_errmsg(db_);
        return Loaded::Unusable;
    }
    // A file that opens for writing may still refuse every write (its journal's shared
    // memory could only be opened read-only): then it is a read-only save, said at once.
    int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    if ((rc & 0xff) == SQLITE_READONLY) readOnly_ = true;
    return loadValues(problem);
}

SqliteSettingsStore::Loaded SqliteSettingsStore::checkLayout(std::string& problem, bool& hasTable) {
    Statement objects(db_, "SELECT name FROM sqlite_schema");
    std::string names = columnTexts(objects, ", ");
    // Column names with their place in the primary key: the upsert needs key to be it.
    Statement columns(db_, "SELECT name || ':' || pk FROM pragma_table_info('kv') ORDER BY cid");
    std::string kv = columnTexts(columns, ",");
    for (int rc : {objects.rc, columns.rc})
        if (rc != SQLITE_OK) {
            problem = sqlite3_errmsg(db_);
            return damageError(rc) ? Loaded::Damaged : Loaded::Unusable;
        }
    hasTable = kv == "key:1,type:0,value:0";
    if (hasTable || names.empty()) return Loaded::Sound;
    problem = kv.empty() ? "it holds no save table, only " + names
                         : "its save table is laid out as " + kv + " (column:place in the primary key)";
    return Loaded::Damaged;
}

SqliteSettingsStore::Loaded SqliteSettingsStore::loadValues(std::string& problem) {
    Statement rows(db_, "SELECT key, type, value FROM kv");
    if (rows.rc != SQLITE_OK) {
        problem = sqlite3_errmsg(db_);
        return damageError(rows.rc) ? Loaded::Damaged : Loaded::Unusable;
    }
    int rc;
    while ((rc = sqlite3_step(rows.s)) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(rows.s, 0));
        std::string k(key ? key : "", static_cast<std::size_t>(sqlite3_column_bytes(rows.s, 0)));
        if (auto value = readSetting(rows.s, 1)) values_.emplace(std::move(k), std::move(*value));
        else
            Debug::LogWarning("The saved value of '{}' in {} is malformed and is ignored; it reads as its default",
                              k, file_.string());
    }
    if (rc == SQLITE_DONE) return Loaded::Sound;
    problem = sqlite3_errmsg(db_);
    return damageError(rc) ? Loaded::Damaged : Loaded::Unusable;
}

std::optional<SettingValue> SqliteSettingsStore::read(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void SqliteSettingsStore::write(const std::string& key, const SettingValue& value) {
    noteWrite(key);
    values_[key] = value;
    unsaved_.insert(key);
    if (!inTransaction()) save(key);
}

void SqliteSettingsStore::commitTransaction() {
    if (!unsaved_.empty()) save(*unsaved_.begin());
}

void SqliteSettingsStore::restore(const std::string& key, const std::optional<SettingValue>& before) {
    if (before) values_[key] = *before;
    else values_.erase(key);
    // What the file holds is what it held before; only a value that was waiting before
    // the transaction still waits.
    if (!pendingBefore_.count(key)) unsaved_.erase(key);
}

void SqliteSettingsStore::save(const std::string& key) {
    std::string error;
    if (saveUnsaved(error)) {
        if (failedWrites_ > 0)
            Debug::Log("Saving to {} works again; the {} values held in memory are saved", file_.string(),
                       unsaved_.size());
        failedWrites_ = 0;
        unsaved_.clear();
        return;
    }
    if (failedWrites_++ > 0) return;  // one line per run of failures; what stays unsaved is listed at the end
    if (readOnly_)
        Debug::LogError("Could not save '{}': the save file {} is read-only. The value stays in play for this run only.",
                        key, file_.string());
    else
        Debug::LogError("Could not save '{}' to {}: {}. The value stays in play for this run and is saved with the "
                        "next write that gets through; further failures are not logged until then.",
                        key, file_.string(), error);
}

bool SqliteSettingsStore::saveUnsaved(std::string& error) {
    if (readOnly_) return false;
    // Normally only the value just written waits: one upsert, its own transaction.
    bool batch = unsaved_.size() > 1;
    // With --log-level debug the log shows what is about to be saved and when it is;
    // scripts/kill-test.sh checks a killed game's file against these lines.
    for (const std::string& k : unsaved_) Debug::LogDebug(fmt::format("Saving '{}' = {}", k, storedForm(values_.at(k))));
    bool ok = !batch || sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
    for (auto it = unsaved_.begin(); ok && it != unsaved_.end(); ++it) ok = upsert(*it, values_.at(*it));
    if (batch && ok) ok = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok) error = sqlite3_errmsg(db_);
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    if (ok) pendingBefore_.clear();
    else pendingBefore_ = unsaved_;
    if (ok) Debug::LogDebug(fmt::format("Saved {} value(s)", unsaved_.size()));
    return ok;
}

bool SqliteSettingsStore::upsert(const std::string& key, const SettingValue& value) {
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    bool bound = sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC) == SQLITE_OK &&
                 bindSetting(upsert_, 2, value) == SQLITE_OK;
    bool done = bound && sqlite3_step(upsert_) == SQLITE_DONE;
    sqlite3_reset(upsert_);
    return done;
}

}  // namespace engine
