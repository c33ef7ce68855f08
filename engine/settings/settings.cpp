/*
 * Gives typed access to the current runtime's store and holds the undo logic that stores share.
 * Getters and setters go through Settings::store(); a write calls noteWrite first, which keeps the
 * old value while a transaction is open. SettingsTransaction opens and closes that transaction
 * around a scope, and the outermost end either commits or restores the kept values.
 */
#include "engine/settings/settings.h"

#include "engine/app/debug.h"

namespace engine {

std::optional<SettingValue> MemorySettingsStore::read(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void MemorySettingsStore::write(const std::string& key, const SettingValue& value) {
    noteWrite(key);
    values_[key] = value;
}

void MemorySettingsStore::restore(const std::string& key, const std::optional<SettingValue>& before) {
    if (before) values_[key] = *before;
    else values_.erase(key);
}

void SettingsStore::noteWrite(const std::string& key) {
    // Only a key's first write in the group is noted: going from 100 to 80 to 60 keeps 100. An
    // empty optional means the key was absent.
    if (depth_ > 0 && !before_.count(key)) before_.emplace(key, read(key));
}

void SettingsStore::endTransaction(bool success) {
    if (depth_ == 0) return;
    failed_ = failed_ || !success;
    if (--depth_ > 0) return;
    // The bookkeeping is reset before commit or restore runs, so the next transaction starts
    // clean.
    auto before = std::move(before_);
    before_.clear();
    bool failed = failed_;
    failed_ = false;
    if (!failed) {
        commitTransaction();
        return;
    }
    for (const auto& [key, value] : before) restore(key, value);
}

// Holds a reference to the present store, so Settings::use must not replace it while this scope is
// open.
SettingsTransaction::SettingsTransaction() : store_(Settings::store()), exceptions_(std::uncaught_exceptions()) {
    store_.beginTransaction();
}

SettingsTransaction::~SettingsTransaction() {
    // Compares counts instead of testing for zero, so a scope opened during unwinding can still
    // commit: 1 then 1 is a normal end, 0 then 1 is not.
    store_.endTransaction(!cancelled_ && std::uncaught_exceptions() == exceptions_);
}

Settings& Settings::self() { return Runtime::current()->ensureSubsystem<Settings>(); }

// Destroys the previous store; the new one must not be null, as store() dereferences it.
void Settings::use(std::unique_ptr<SettingsStore> store) { self().store_ = std::move(store); }
SettingsStore& Settings::store() { return *self().store_; }

// The type must match exactly: a value saved by SetInt reads as the default through GetInt64.
template <class T>
T Settings::get(const std::string& key, T def) {
    auto v = store().read(key);
    if (!v) return def;
    if (auto* t = std::get_if<T>(&*v)) return *t;
    Debug::LogWarning("Setting '{}' holds another type than the one asked for; using the default", key);
    return def;
}

std::string Settings::GetString(const std::string& k, const std::string& d) { return get<std::string>(k, d); }
void Settings::SetString(const std::string& k, const std::string& v) { store().write(k, v); }
std::int32_t Settings::GetInt(const std::string& k, std::int32_t d) { return get<std::int32_t>(k, d); }
void Settings::SetInt(const std::string& k, std::int32_t v) { store().write(k, v); }
float Settings::GetFloat(const std::string& k, float d) { return get<float>(k, d); }
void Settings::SetFloat(const std::string& k, float v) { store().write(k, v); }
std::int64_t Settings::GetInt64(const std::string& k, std::int64_t d) { return get<std::int64_t>(k, d); }
void Settings::SetInt64(const std::string& k, std::int64_t v) { store().write(k, v); }
bool Settings::GetBool(const std::string& k, bool d) { return get<bool>(k, d); }
void Settings::SetBool(const std::string& k, bool v) { store().write(k, v); }
Vector3 Settings::GetVector3(const std::string& k, Vector3 d) { return get<Vector3>(k, d); }
void Settings::SetVector3(const std::string& k, Vector3 v) { store().write(k, v); }
Quaternion Settings::GetQuaternion(const std::string& k, Quaternion d) { return get<Quaternion>(k, d); }
void Settings::SetQuaternion(const std::string& k, Quaternion v) { store().write(k, v); }
bool Settings::HasKey(const std::string& k) { return store().read(k).has_value(); }

}  // namespace engine
