#pragma once
// Typed handles on single save values, so game code reads and writes progress as if it
// were a plain variable:  Prefs::Money += reward;  float money = Prefs::Money;
// Every access goes to the settings store; a handle holds only its key and default.
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/settings/settings.h"

namespace game {

// How each value type is read and written; text defaults are literals so handles can be
// constants.
template <class T>
struct StoredAs;
template <>
struct StoredAs<std::string> {
    using Default = const char*;
    static std::string get(const std::string& k, Default d) { return engine::Settings::GetString(k, d); }
    static void set(const std::string& k, const std::string& v) { engine::Settings::SetString(k, v); }
};
template <>
struct StoredAs<std::int32_t> {
    using Default = std::int32_t;
    static std::int32_t get(const std::string& k, Default d) { return engine::Settings::GetInt(k, d); }
    static void set(const std::string& k, std::int32_t v) { engine::Settings::SetInt(k, v); }
};
template <>
struct StoredAs<float> {
    using Default = float;
    static float get(const std::string& k, Default d) { return engine::Settings::GetFloat(k, d); }
    static void set(const std::string& k, float v) { engine::Settings::SetFloat(k, v); }
};
template <>
struct StoredAs<std::int64_t> {
    using Default = std::int64_t;
    static std::int64_t get(const std::string& k, Default d) { return engine::Settings::GetInt64(k, d); }
    static void set(const std::string& k, std::int64_t v) { engine::Settings::SetInt64(k, v); }
};
template <>
struct StoredAs<bool> {
    using Default = bool;
    static bool get(const std::string& k, Default d) { return engine::Settings::GetBool(k, d); }
    static void set(const std::string& k, bool v) { engine::Settings::SetBool(k, v); }
};
template <>
struct StoredAs<engine::Vector3> {
    using Default = engine::Vector3;
    static engine::Vector3 get(const std::string& k, Default d) { return engine::Settings::GetVector3(k, d); }
    static void set(const std::string& k, engine::Vector3 v) { engine::Settings::SetVector3(k, v); }
};
template <>
struct StoredAs<engine::Quaternion> {
    using Default = engine::Quaternion;
    static engine::Quaternion get(const std::string& k, Default d) { return engine::Settings::GetQuaternion(k, d); }
    static void set(const std::string& k, engine::Quaternion v) { engine::Settings::SetQuaternion(k, v); }
};

// The truck model now driven; per-truck keys end with it.
std::string currentTruckName();

struct FixedKey {
    const char* key;
    std::string operator()() const { return key; }
};
// The prefix followed by the current truck's name, taken at the moment of each access.
struct TruckKey {
    const char* prefix;
    std::string operator()() const { return prefix + currentTruckName(); }
};

template <class T>
concept Counting = std::is_arithmetic_v<T> && !std::same_as<T, bool>;

// What a stored value may hold for the game to use it. A damaged save (a physics blow-up
// written at quit, a hand-edited file) may hold NaN, a place far under the map or a time
// past the calendar; such a value reads as absent, with a warning that names the setting
// by what it means to the player and what the game does instead.
template <class T>
struct Usable {
    const char* meaning = nullptr;  // "truck position"
    bool (*ok)(const T&) = nullptr;
    const char* instead = nullptr;  // "the truck starts at the spawn point"
};

// Logs that the value under key cannot be used (value as text).
void WarnUnusable(const char* meaning, const std::string& key, const std::string& value, const char* instead);
std::string StoredText(const std::string& v);
std::string StoredText(std::int32_t v);
std::string StoredText(float v);
std::string StoredText(std::int64_t v);
std::string StoredText(bool v);
std::string StoredText(engine::Vector3 v);
std::string StoredText(engine::Quaternion v);

template <class T, class Key = FixedKey>
class Property {
public:
    using Default = typename StoredAs<T>::Default;
    constexpr Property(const char* key, Default def, Usable<T> usable = {})
        : key_{key}, default_(def), usable_(usable) {}
    // A copy would be a second handle on the same value: name the value type instead
    // (float money = Prefs::Money).
    Property(const Property&) = delete;

    T get() const {
        const std::string k = key_();
        T value = StoredAs<T>::get(k, default_);
        if (!usable_.ok || usable_.ok(value)) return value;
        WarnUnusable(usable_.meaning, k, StoredText(value), usable_.instead);
        return T(default_);
    }
    operator T() const { return get(); }
    std::string key() const { return key_(); }
    // The store holds a value here that the game cannot use (get() gives the default).
    bool damaged() const {
        return usable_.ok && !usable_.ok(StoredAs<T>::get(key_(), default_));
    }

    const Property& operator=(const T& value) const {
        StoredAs<T>::set(key_(), value);
        return *this;
    }
    const Property& operator=(const Property& other) const { return *this = other.get(); }

    T operator+=(const T& d) const requires Counting<T> { return assign(get() + d); }
    T operator-=(const T& d) const requires Counting<T> { return assign(get() - d); }
    T operator++() const requires Counting<T> { return assign(get() + 1); }
    T operator--() const requires Counting<T> { return assign(get() - 1); }
    T operator++(int) const requires Counting<T> {
        T old = get();
        assign(old + 1);
        return old;
    }
    T operator--(int) const requires Counting<T> {
        T old = get();
        assign(old - 1);
        return old;
    }

private:
    T assign(T value) const {
        StoredAs<T>::set(key_(), value);
        return value;
    }
    Key key_;
    Default default_;
    Usable<T> usable_;
};

template <class T>
using TruckProperty = Property<T, TruckKey>;

// Text handles join and compare like the text they hold ("Truck/" + Prefs::CurrentTruck).
template <class Key>
std::string operator+(const std::string& a, const Property<std::string, Key>& p) {
    return a + p.get();
}
template <class Key>
std::string operator+(const Property<std::string, Key>& p, const std::string& b) {
    return p.get() + b;
}
template <class Key>
bool operator==(const Property<std::string, Key>& p, std::string_view text) {
    return p.get() == text;
}

// A yes/no setting kept as the text "On" or "Off"; only "On" reads as yes.
class OnOffProperty {
public:
    constexpr OnOffProperty(const char* key, bool def) : key_(key), default_(def) {}
    OnOffProperty(const OnOffProperty&) = delete;

    bool get() const { return engine::Settings::GetString(key_, default_ ? "On" : "Off") == "On"; }
    operator bool() const { return get(); }
    std::string key() const { return key_; }
    const OnOffProperty& operator=(bool on) const {
        engine::Settings::SetString(key_, on ? "On" : "Off");
        return *this;
    }

private:
    const char* key_;
    bool default_;
};

// A value worked out from other settings; it has no key of its own.
template <class T, T (*Compute)()>
struct ReadOnlyProperty {
    T get() const { return Compute(); }
    operator T() const { return Compute(); }
};

}  // namespace game
