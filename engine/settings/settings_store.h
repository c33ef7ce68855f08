#pragma once
// The persistent typed key-value store that keeps all progress and every player setting.
// Each key holds one value of one of seven types. A read names a default, which is
// returned (and nothing written) when the key is absent or holds another type; a write is
// visible at once and durable without any flush.
//
// Writes can be grouped into a transaction (SettingsTransaction): until the outermost one
// ends they are visible to reads but not saved, and then they are saved together or, when
// it fails, all undone; a crash in between keeps none of them.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>

#include "engine/math/quaternion.h"

namespace engine {

using SettingValue = std::variant<std::string, std::int32_t, float, std::int64_t, bool, Vector3, Quaternion>;

class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual std::optional<SettingValue> read(const std::string& key) const = 0;
    virtual void write(const std::string& key, const SettingValue& value) = 0;

    // Nested calls fold into the outermost. end(false) anywhere undoes the whole group
    // when the outermost ends: an operation is kept whole or not at all.
    void beginTransaction() { ++depth_; }
    void endTransaction(bool success);
    bool inTransaction() const { return depth_ > 0; }

protected:
    // Call before a write changes key: keeps what it held for an undo.
    void noteWrite(const std::string& key);
    // The outermost transaction succeeded: save what it wrote, together.
    virtual void commitTransaction() {}
    // Puts back what key held before the transaction (nothing: the key goes).
    virtual void restore(const std::string& key, const std::optional<SettingValue>& before) = 0;

private:
    int depth_ = 0;
    bool failed_ = false;
    std::map<std::string, std::optional<SettingValue>> before_;
};

// Kept in memory only: tests, and the fallback when no file can be used.
class MemorySettingsStore final : public SettingsStore {
public:
    std::optional<SettingValue> read(const std::string& key) const override;
    void write(const std::string& key, const SettingValue& value) override;

private:
    void restore(const std::string& key, const std::optional<SettingValue>& before) override;
    std::unordered_map<std::string, SettingValue> values_;
};

}  // namespace engine
