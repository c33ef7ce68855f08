/*
 * Keeps the log in one buffer for the whole process and copies lines to stderr. A write is
 * captured first, then printed if printing is on and its level is high enough. The queries read
 * the buffer alone, so they also see lines that were never printed.
 */
#include "engine/app/debug.h"

#include <algorithm>
#include <cstdio>

namespace engine {

namespace {
LogLevel printLevel = LogLevel::Info;
bool printing = true;
std::vector<LogEntry> buffer;
constexpr std::size_t maxCaptured = 20000;

const char* label(LogLevel l) {
    switch (l) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "";
}
}  // namespace

void Debug::write(LogLevel level, std::string_view text) {
    // Dropping half at once avoids shifting the buffer on each write when full: at 20000 entries
    // the oldest 10000 go, and the new line makes 10001.
    if (buffer.size() >= maxCaptured) buffer.erase(buffer.begin(), buffer.begin() + maxCaptured / 2);
    buffer.push_back({level, std::string(text)});
    if (printing && level >= printLevel)
        std::fprintf(stderr, "[%s] %.*s\n", label(level), static_cast<int>(text.size()), text.data());
}

void Debug::setPrintLevel(LogLevel level) { printLevel = level; }
void Debug::setPrinting(bool on) { printing = on; }
// This is the live buffer, so later writes and clears show through the reference.
const std::vector<LogEntry>& Debug::captured() { return buffer; }
void Debug::clearCaptured() { buffer.clear(); }

int Debug::count(LogLevel atLeast) {
    return static_cast<int>(
        std::count_if(buffer.begin(), buffer.end(), [&](const LogEntry& e) { return e.level >= atLeast; }));
}

bool Debug::contains(std::string_view fragment) {
    return std::any_of(buffer.begin(), buffer.end(),
                       [&](const LogEntry& e) { return e.text.find(fragment) != std::string::npos; });
}

}  // namespace engine
