#pragma once
// The game's log: levels, a stderr sink and a capture buffer tests can read.
#include <fmt/format.h>

#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

struct LogEntry {
    LogLevel level;
    std::string text;
};

class Debug {
public:
    static void Log(std::string_view text) { write(LogLevel::Info, text); }
    static void LogWarning(std::string_view text) { write(LogLevel::Warning, text); }
    static void LogError(std::string_view text) { write(LogLevel::Error, text); }
    static void LogDebug(std::string_view text) { write(LogLevel::Debug, text); }
    template <class... A>
    static void Log(fmt::format_string<A...> f, A&&... a) { write(LogLevel::Info, fmt::format(f, std::forward<A>(a)...)); }
    template <class... A>
    static void LogWarning(fmt::format_string<A...> f, A&&... a) {
        write(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A>
    static void LogError(fmt::format_string<A...> f, A&&... a) {
        write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...));
    }

    static void write(LogLevel level, std::string_view text);

    // Lines below this level are not printed (they are still captured).
    static void setPrintLevel(LogLevel level);
    static void setPrinting(bool on);
    static const std::vector<LogEntry>& captured();
    static void clearCaptured();
    // Number of captured lines at or above a level.
    static int count(LogLevel atLeast);
    static bool contains(std::string_view fragment);
};

}  // namespace engine
