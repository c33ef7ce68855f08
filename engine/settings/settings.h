#pragma once
// The settings store of the running game, reached from anywhere by key. Each runtime has
// its own store (in memory until the game opens its save file), so tests never share state.
#include <exception>
#include <memory>

#include "engine/core/runtime.h"
#include "engine/settings/settings_store.h"

namespace engine {

class Settings : public Subsystem {
public:
    static std::string GetString(const std::string& key, const std::string& def = "");
    static void SetString(const std::string& key, const std::string& value);
    static std::int32_t GetInt(const std::string& key, std::int32_t def = 0);
    static void SetInt(const std::string& key, std::int32_t value);
    static float GetFloat(const std::string& key, float def = 0);
    static void SetFloat(const std::string& key, float value);
    static std::int64_t GetInt64(const std::string& key, std::int64_t def = 0);
    static void SetInt64(const std::string& key, std::int64_t value);
    static bool GetBool(const std::string& key, bool def = false);
    static void SetBool(const std::string& key, bool value);
    static Vector3 GetVector3(const std::string& key, Vector3 def = {});
    static void SetVector3(const std::string& key, Vector3 value);
    static Quaternion GetQuaternion(const std::string& key, Quaternion def = Quaternion::identity());
    static void SetQuaternion(const std::string& key, Quaternion value);
    static bool HasKey(const std::string& key);

    // Replaces the current runtime's store (the game opens its file store at start).
    static void use(std::unique_ptr<SettingsStore> store);
    static SettingsStore& store();

private:
    template <class T>
    static T get(const std::string& key, T def);
    static Settings& self();
    std::unique_ptr<SettingsStore> store_ = std::make_unique<MemorySettingsStore>();
};

// Groups the writes of one operation (a service that fills the tank and charges for it, a
// purchase, a payout) so that they are kept together or not at all:
//     { engine::SettingsTransaction t; Prefs::Money = m - price; Prefs::Fuel = 1; }
// It commits when the scope ends normally and undoes every write of the scope when it ends
// by an exception or after cancel(). Reads inside see the writes; a scope inside another
// folds into it.
class SettingsTransaction {
public:
    SettingsTransaction();
    ~SettingsTransaction();
    SettingsTransaction(const SettingsTransaction&) = delete;
    SettingsTransaction& operator=(const SettingsTransaction&) = delete;
    void cancel() { cancelled_ = true; }

private:
    SettingsStore& store_;
    int exceptions_;
    bool cancelled_ = false;
};

}  // namespace engine
