#pragma once
// Reading content files as JSON, with a readable reason when that fails. Content is data a
// modder or a broken tool may have written, so the reader refuses what the loader cannot
// use safely: nesting deeper than kMaxJsonDepth, numbers no double holds (1e400) and a key
// given twice in one record (the second would silently win).
#include <nlohmann/json.hpp>

#include <functional>
#include <string>

namespace engine {

inline constexpr int kMaxJsonDepth = 256;

// shown is the file's name as messages give it ("scenes/Main.json"). A file read ahead for a
// scene load (read_ahead.h) is taken from there.
bool ReadJsonFile(const std::string& file, const std::string& shown, nlohmann::json& out, std::string& error);
// The same, always from the disk (safe on any thread); onText, when given, sees every text
// value as it is read.
bool ReadJsonFileFromDisk(const std::string& file, const std::string& shown, nlohmann::json& out, std::string& error,
                          const std::function<void(const std::string&)>* onText = nullptr);
// The same for text already in memory.
bool ParseJsonText(const std::string& text, const std::string& shown, nlohmann::json& out, std::string& error,
                   const std::function<void(const std::string&)>* onText = nullptr);

// A short description of a JSON value's kind for messages ("a number", "a list").
std::string DescribeJson(const nlohmann::json& value);

}  // namespace engine
