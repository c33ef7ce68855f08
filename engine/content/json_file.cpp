#include "engine/content/json_file.h"

#include <fstream>
#include <sstream>

namespace engine {

bool ReadJsonFile(const std::string& file, const std::string& shown, nlohmann::json& out, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = shown + ": cannot be read";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    try {
        out = nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::parse_error& e) {
        // Drop the library's "[json.exception.parse_error.101] " prefix.
        std::string what = e.what();
        if (std::size_t end = what.find("] "); what.rfind("[json.exception", 0) == 0 && end != std::string::npos)
            what = what.substr(end + 2);
        error = shown + ": malformed JSON: " + what;
        return false;
    }
    return true;
}

std::string DescribeJson(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::null: return "null";
        case nlohmann::json::value_t::boolean: return "true or false";
        case nlohmann::json::value_t::string: return "text";
        case nlohmann::json::value_t::array: return "a list";
        case nlohmann::json::value_t::object: return "a record";
        default: return "a number";
    }
}

}  // namespace engine
