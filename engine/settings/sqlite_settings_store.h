#pragma once
// The save file. Every value is loaded when the file opens and reads are served from
// memory; each write is one upsert in its own transaction (WAL, synchronous=NORMAL), so a
// crash loses at most the write in flight, never the file.
#include <filesystem>
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "engine/settings/settings_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteSettingsStore final : public SettingsStore {
public:
    // Opens or creates the file. A file that is no sound save (not a database, failing its
    // check, another layout) is moved aside under a timestamped name and a fresh one begins.
    // Null when no file can be used at all.
    static std::unique_ptr<SqliteSettingsStore> open(const std::filesystem::path& file);
    ~SqliteSettingsStore() override;
    SqliteSettingsStore(const SqliteSettingsStore&) = delete;
    SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

    std::optional<SettingValue> read(const std::string& key) const override;
    // The value is in play at once; when the disk refuses it, it stays in memory and is
    // written again with the next write that gets through. Inside a transaction it waits
    // for the end of the transaction, and all its writes are saved in one.
    void write(const std::string& key, const SettingValue& value) override;

    const std::filesystem::path& file() const { return file_; }
    static constexpr int kBusyTimeoutMs = 3000;

private:
    enum class Loaded;  // Sound, Damaged (move it aside) or Unusable (busy, out of reach)
    SqliteSettingsStore(std::filesystem::path file, sqlite3* db, bool readOnly);
    static std::unique_ptr<SqliteSettingsStore> openReadOnly(const std::filesystem::path& file, const std::string& why);
    // Checks the file and loads every value; otherwise says what is wrong in problem.
    Loaded load(std::string& problem);
    Loaded checkLayout(std::string& problem, bool& hasTable);
    Loaded loadValues(std::string& problem);
    bool saveUnsaved(std::string& error);
    void save(const std::string& key);  // key: the write that asks, for the message
    void commitTransaction() override;
    void restore(const std::string& key, const std::optional<SettingValue>& before) override;
    bool upsert(const std::string& key, const SettingValue& value);

    std::filesystem::path file_;
    sqlite3* db_;
    sqlite3_stmt* upsert_ = nullptr;
    bool readOnly_;
    std::unordered_map<std::string, SettingValue> values_;
    std::unordered_set<std::string> unsaved_;
    // What waited when the last save failed: a transaction's undo leaves those waiting.
    std::unordered_set<std::string> pendingBefore_;
    int failedWrites_ = 0;  // in the current run of failures; only the first is logged
};

}  // namespace engine
