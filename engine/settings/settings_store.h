#pragma once
// The persistent typed key-value store that keeps all progress and every player setting.
// Each key holds one value of one of seven types. A read names a default, which is
// returned (and nothing written) when the key is absent or holds another type; a write is
// visible at once and durable without any flush.
#include <cstdint>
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
};

// Kept in memory only: tests, and the fallback when no file can be used.
class MemorySettingsStore final : public SettingsStore {
public:
    std::optional<SettingValue> read(const std::string& key) const override;
    void write(const std::string& key, const SettingValue& value) override;

private:
    std::unordered_map<std::string, SettingValue> values_;
};

}  // namespace engine
