#pragma once
// Reading content files as JSON, with a readable reason when that fails.
#include <nlohmann/json.hpp>

#include <string>

namespace engine {

// shown is the file's name as messages give it ("scenes/Main.json").
bool ReadJsonFile(const std::string& file, const std::string& shown, nlohmann::json& out, std::string& error);

// A short description of a JSON value's kind for messages ("a number", "a list").
std::string DescribeJson(const nlohmann::json& value);

}  // namespace engine
