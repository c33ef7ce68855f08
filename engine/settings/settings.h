#pragma once
// The settings store of the running game, reached from anywhere by key. Each runtime has
// its own store (in memory until the game opens its save file), so tests never share state.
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

}  // namespace engine
