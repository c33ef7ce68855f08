/*
 * Turns JSON text into a document, or into one readable reason for refusing it. The parser sends
 * events to a builder that keeps the open records and lists on its own stack, moves each finished
 * one into its parent, and stops the parse by returning false. Reading a file asks the read-ahead
 * store first and the disk second; text from the disk and text in memory go through the same
 * parse. When that parse fails, the output document is left untouched and only the error is set.
 */
#include "engine/content/json_file.h"

#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

#include "engine/content/read_ahead.h"

namespace engine {

using nlohmann::json;

namespace {

// Builds the document itself (no recursion, so depth costs no stack) and stops at the
// first thing it refuses, with the place it happened: line and the path of keys.
class LimitedBuilder final : public json::json_sax_t {
public:
    LimitedBuilder(const std::string& text, const std::function<void(const std::string&)>* onText)
        : text_(text), onText_(onText) {}

    bool null() override { return put(nullptr); }
    bool boolean(bool v) override { return put(v); }
    bool number_integer(number_integer_t v) override { return put(v); }
    bool number_unsigned(number_unsigned_t v) override { return put(v); }
    bool number_float(number_float_t v, const string_t&) override { return put(v); }
    // The callback runs before the move, which may leave v empty. Keys do not come through here,
    // so it sees values only.
    bool string(string_t& v) override {
        if (onText_) (*onText_)(v);
        return put(std::move(v));
    }
    bool binary(binary_t&) override { return refuse("binary values are not JSON text"); }
    bool start_object(std::size_t) override { return open(json::object()); }
    bool start_array(std::size_t) override { return open(json::array()); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }
    bool key(string_t& k) override {
        // The record holds every earlier key's value by now: a second one is found there.
        Open& o = stack_.back();
        if (o.value.contains(k)) return refuse("the key '" + k + "' is given twice in one record at " + where());
        o.key = std::move(k);
        return true;
    }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) override {
        std::string what = e.what();
        // Drop the library's "[json.exception.parse_error.101] " prefix.
        if (std::size_t end = what.find("] "); what.rfind("[json.exception", 0) == 0 && end != std::string::npos)
            what = what.substr(end + 2);
        if (e.id == 406) what = "a number too large at line " + std::to_string(line(position)) + ": " + what;
        return refuse(what);
    }

    json result;
    std::string error;

private:
    struct Open {
        json value;
        std::string key;
    };

    // With nothing open, the value is the whole document. In a record, emplace would keep an older
    // value under the same key, so this relies on key() having refused duplicates.
    bool put(json v) {
        if (stack_.empty()) {
            result = std::move(v);
            return true;
        }
        Open& o = stack_.back();
        if (o.value.is_object()) o.value.get_ref<json::object_t&>().emplace(std::move(o.key), std::move(v));
        else o.value.get_ref<json::array_t&>().push_back(std::move(v));
        return true;
    }
    bool open(json v) {
        // Tested before the push, so 256 open levels pass and the 257th is refused.
        if (static_cast<int>(stack_.size()) >= kMaxJsonDepth)
            return refuse("nested deeper than " + std::to_string(kMaxJsonDepth) + " levels at " + where());
        stack_.push_back({std::move(v), {}});
        return true;
    }
    // The container must leave the stack before put runs, or put would take it for its own parent.
    // In {"a": [1]}, closing the list stores [1] under "a", and closing the record makes it the
    // result.
    bool close() {
        json v = std::move(stack_.back().value);
        stack_.pop_back();
        return put(std::move(v));
    }
    bool refuse(std::string why) {
        if (error.empty()) error = std::move(why);
        return false;
    }
    // The keys and list places leading to the value being read ("objects[3].children").
    std::string where() const {
        // A record's key stays in place until its value is finished, so the outer records spell
        // the way down. The innermost record adds no key, and a list's size so far is the index of
        // the item being read: a key repeated in the fourth object of "objects" gives
        // "objects[3]".
        std::string path;
        for (const Open& o : stack_) {
            if (o.value.is_object()) {
                if (&o != &stack_.back()) path += (path.empty() ? "" : ".") + o.key;
            } else {
                path += "[" + std::to_string(o.value.size()) + "]";
            }
        }
        return path.empty() ? "the top level" : path;
    }
    std::size_t line(std::size_t position) const {
        std::size_t n = 1;
        for (std::size_t i = 0; i < position && i < text_.size(); ++i) n += text_[i] == '\n';
        return n;
    }

    const std::string& text_;
    const std::function<void(const std::string&)>* onText_;
    std::vector<Open> stack_;
};

}  // namespace

bool ParseJsonText(const std::string& text, const std::string& shown, json& out, std::string& error,
                   const std::function<void(const std::string&)>* onText) {
    LimitedBuilder builder(text, onText);
    bool ok = false;
    try {
        ok = json::sax_parse(text, &builder);
    } catch (const json::exception& e) {
        builder.error = e.what();  // the reader reports through parse_error; this is a last guard
    }
    if (!ok) {
        error = shown + ": malformed JSON: " + (builder.error.empty() ? "cannot be parsed" : builder.error);
        return false;
    }
    out = std::move(builder.result);
    return true;
}

bool ReadJsonFile(const std::string& file, const std::string& shown, json& out, std::string& error) {
    bool ok = false;
    // True means the store had an answer, and ok says whether that answer was a success; a failure
    // from there is returned without trying the disk.
    if (ReadAhead::ReadJson(file, shown, out, error, ok)) return ok;
    return ReadJsonFileFromDisk(file, shown, out, error);
}

bool ReadJsonFileFromDisk(const std::string& file, const std::string& shown, json& out, std::string& error,
                          const std::function<void(const std::string&)>* onText) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = shown + ": cannot be read";
        return false;
    }
    std::stringstream text;
    // An empty file leaves the text empty, which the parse then refuses.
    text << in.rdbuf();
    return ParseJsonText(text.str(), shown, out, error, onText);
}

std::string DescribeJson(const json& value) {
    switch (value.type()) {
        case json::value_t::null: return "null";
        case json::value_t::boolean: return "true or false";
        case json::value_t::string: return "text";
        case json::value_t::array: return "a list";
        case json::value_t::object: return "a record";
        default: return "a number";
    }
}

}  // namespace engine
