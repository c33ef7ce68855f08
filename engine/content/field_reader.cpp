/*
 * Fills an object's fields from a JSON record, one call per field, and throws ContentError at the
 * first fault. Each call fetches its value through take, which notes the key as used; an absent
 * key leaves the variable as it was. The begin calls push onto frames_ the node that the following
 * calls read from and the end calls pop it, so they must nest in pairs. When a record ends, a key
 * that nobody took is reported, which catches misspellings. References go into a slot, which
 * decides whether an object, component or asset fits.
 */
#include "engine/content/field_reader.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/assets/resources.h"
#include "engine/content/asset_file.h"
#include "engine/content/json_file.h"
#include "engine/core/gameobject.h"
#include "engine/core/layers.h"
#include "engine/core/registry.h"
#include "engine/render/shader.h"

namespace engine {

using nlohmann::json;

namespace {

// Only the field's name tells a mask from a plain int: cullingMask may hold 4294967295, a field
// called count may not.
bool isMaskName(const char* name) {
    std::string n = name;
    return n.size() >= 4 && (n.find("Mask") != std::string::npos || n.find("mask") != std::string::npos);
}

// Loader messages that already say which file they are about need no second prefix.
bool namesAFile(const std::string& error) { return error.rfind("resources/", 0) == 0 || error.rfind("scenes/", 0) == 0; }

}  // namespace

FieldReader::FieldReader(const json& record, const ContentScope* scope, std::string where)
    : record_(record), scope_(scope), where_(std::move(where)) {}

// Never returns, so callers go on without a check of their own. An empty label leaves out the
// field part of the message.
void FieldReader::fail(const std::string& label, const std::string& message) const {
    std::string field = label.empty() ? "" : "field '" + label + "': ";
    throw ContentError(where_ + ": " + field + message);
}

// Gives the JSON for a field of the current frame, or null when the content has none. The label is
// the path shown in messages: radius inside wheels[0] becomes wheels[0].radius.
const json* FieldReader::take(const char* name, std::string& label) {
    Frame& f = frames_.back();
    label = f.label;
    // The enclosing record or list was absent, so everything inside it keeps its value too.
    if (!f.node) return nullptr;
    // An element is the value itself, so the name is ignored and the label stays wheels[0]. A
    // record in a list also comes through here, and beginRecord then gives it a frame that tracks
    // its keys.
    if (f.element) return f.node;
    label = f.label.empty() ? name : f.label + "." + name;
    if (!f.node->is_object()) return nullptr;
    auto it = f.node->find(name);
    if (it == f.node->end()) return nullptr;
    f.used.emplace_back(name);
    return &*it;
}

// Compares the keys present with those taken, so it must run after the record's last field call.
void FieldReader::checkAllUsed(const Frame& f) const {
    if (!f.node || !f.node->is_object()) return;
    for (auto it = f.node->begin(); it != f.node->end(); ++it) {
        if (std::find(f.used.begin(), f.used.end(), it.key()) == f.used.end())
            fail("", "unknown field '" + (f.label.empty() ? it.key() : f.label + "." + it.key()) + "'");
    }
}

double FieldReader::number(const json& j, const std::string& label) const {
    if (!j.is_number()) fail(label, "expects a number, got " + DescribeJson(j));
    return j.get<double>();
}

float FieldReader::singleFloat(const json& j, const std::string& label, const char* expected) const {
    if (!j.is_number()) fail(label, std::string("expects ") + expected);
    // The range is tested on the double, before the cast: 1e39 fits a double but no float.
    double d = j.get<double>();
    // Past this a float is infinite, and an infinite position or size poisons physics.
    if (!(std::fabs(d) <= std::numeric_limits<float>::max()))
        fail(label, j.dump() + " is out of range: a number here lies within ±3.4e38");
    return static_cast<float>(d);
}

std::vector<float> FieldReader::numbers(const json& j, const std::string& label, std::size_t min, std::size_t max,
                                        const char* expected) const {
    // Checking the count up front lets callers index the result up to min - 1 without a test.
    if (!j.is_array() || j.size() < min || j.size() > max) fail(label, std::string("expects ") + expected);
    std::vector<float> out;
    for (auto& e : j) out.push_back(singleFloat(e, label, expected));
    return out;
}

void FieldReader::field(const char* name, bool& v) {
    std::string label;
    const json* j = take(name, label);
    if (!j) return;
    if (!j->is_boolean()) fail(label, "expects true or false, got " + DescribeJson(*j));
    v = j->get<bool>();
}

void FieldReader::field(const char* name, int& v) {
    std::string label;
    const json* j = take(name, label);
    if (!j) return;
    if (j->is_array()) {
        // A mask written as layer names.
        std::uint32_t mask = 0;
        for (auto& e : *j) {
            // An entry that is not text becomes -1 and so fails together with unknown layer names.
            int layer = e.is_string() ? LayerMask::NameToLayer(e.get<std::string>()) : -1;
            if (layer < 0) fail(label, "expects a number or a list of layer names; '" + e.dump() + "' is no layer");
            // Layers 3 and 5 give 8 | 32 = 40; an empty list gives 0.
            mask |= 1u << layer;
        }
        v = static_cast<int>(mask);
        return;
    }
    // Read as a double, which holds every 32-bit integer exactly, so 3.0 is accepted and 3.5
    // refused.
    double d = number(*j, label);
    if (d != std::floor(d)) fail(label, "expects a whole number");
    // Masks may be written as unsigned numbers (4294967295 for every layer); any other
    // whole number that does not fit would come back as another value.
    bool mask = isMaskName(name);
    double top = mask ? 4294967295.0 : 2147483647.0;
    if (d < -2147483648.0 || d > top)
        fail(label, j->dump() + " is out of range: a whole number here lies within -2147483648.." +
                        (mask ? "4294967295" : "2147483647"));
    // A mask above 2147483647 keeps its bits by going through the unsigned type: 4294967295 is
    // stored as -1, all bits set.
    v = d > 2147483647.0 ? static_cast<int>(static_cast<std::uint32_t>(d)) : static_cast<int>(d);
}

void FieldReader::field(const char* name, std::int64_t& v) {
    std::string label;
    const json* j = take(name, label);
    if (!j) return;
    // Stricter than the int field: 3.0 is refused here, because a double is exact only up to 2^53
    // and larger values could change.
    if (!j->is_number_integer()) fail(label, "expects a whole number, got " + DescribeJson(*j));
    // The comparison is made unsigned, as 9223372036854775808 read as a signed number would come
    // out negative.
    if (j->is_number_unsigned() && j->get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX))
        fail(label, j->dump() + " is out of range: a whole number here lies within ±9223372036854775807");
    v = j->get<std::int64_t>();
}

void FieldReader::field(const char* name, float& v) {
    std::string label;
    if (const json* j = take(name, label)) {
        // Called for its message, which says what was found instead of a number; singleFloat then
        // checks the range.
        number(*j, label);
        v = singleFloat(*j, label, "a number");
    }
}

void FieldReader::field(const char* name, double& v) {
    std::string label;
    if (const json* j = take(name, label)) v = number(*j, label);
}

void FieldReader::field(const char* name, std::string& v) {
    std::string label;
    const json* j = take(name, label);
    if (!j) return;
    if (!j->is_string()) fail(label, "expects text, got " + DescribeJson(*j));
    v = j->get<std::string>();
}

void FieldReader::field(const char* name, Vector2& v) {
    std::string label;
    const json* j = take(name, label);
    if (!j) return;
    auto n = numbers(*j, label, 2, 2, "[x, y]");
    v = {n[0], n[1]};
}

void FieldReader::field(const char* name, Vector3& v) {
    std::string label;
    const json* j = take(name, label);
    if (!j) return;
    auto n = numbers(*j, label, 3, 3, "[x, y, z]");
    v = {n[0], n[1], n[2]};
}

void FieldReader::field(const char* name, Quaternion& v) {
    std::string label;
    const json* j = take(name, label);
    if (!j) return;
    auto n = numbers(*j, label, 3, 4, "Euler degrees [x, y, z] or a quaternion [x, y, z, w]");
    // The squares are summed as doubles, since 1e20 squared would already overflow a float.
    if (n.size() == 4) {
        // A quaternion of (near) zero length is no rotation at all; normalising it gives NaN.
        double length = std::sqrt(double(n[0]) * n[0] + double(n[1]) * n[1] + double(n[2]) * n[2] + double(n[3]) * n[3]);
        if (!(length > 1e-6) || !std::isfinite(length)) fail(label, "a quaternion of length zero is no rotation");
    }
    // Four numbers need not have length 1: [0, 0, 0, 2] is stored as [0, 0, 0, 1].
    v = n.size() == 3 ? Quaternion::Euler(n[0], n[1], n[2]) : Quaternion(n[0], n[1], n[2], n[3]).normalized();
}

void FieldReader::field(const char* name, Color& v) {
    std::string label;
    const json* j = take(name, label);
    if (!j) return;
    if (j->is_string()) {
        std::string s = j->get<std::string>();
        // With the length and every digit checked here, stoi below cannot throw or stop after one
        // character.
        bool hex = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                   std::all_of(s.begin() + 1, s.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
        if (!hex) fail(label, "expects a colour \"#RRGGBB\" or \"#RRGGBBAA\", got \"" + s + "\"");
        auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(std::stoi(s.substr(i, 2), nullptr, 16)); };
        // The offsets skip the '#': "#FF8000" gives 255, 128, 0 and, with no fourth pair, alpha
        // 255.
        v = Color::FromBytes(byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 255);
        return;
    }
    auto n = numbers(*j, label, 3, 4, "a colour [r, g, b, a] in 0..1 or \"#RRGGBB\"");
    v = {n[0], n[1], n[2], n.size() == 4 ? n[3] : 1.0f};
}

void FieldReader::reference(const char* name, ReferenceSlot& slot) {
    std::string label;
    if (const json* j = take(name, label)) setReference(*j, slot, label);
}

// Null clears the slot, and text is an asset path or an object path depending on the slot's kind.
// A record either describes an asset in place or names its target by key. The call ends with the
// slot set or with a throw.
void FieldReader::setReference(const json& j, ReferenceSlot& slot, const std::string& label) const {
    if (j.is_null()) {
        slot.set(nullptr);
        return;
    }
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if (slot.kind() == ReferenceKind::Asset) setAsset(s, slot, label);
        else if (!scope_) fail(label, "an asset file cannot refer to scene objects");
        else setObject(scope_->findObject(s), "", "'" + s + "'", slot, label);
        return;
    }
    if (!j.is_object()) fail(label, "expects a reference (a path, a record or null), got " + DescribeJson(j));

    // Must come before the key check below, which would refuse the type name as an unknown key.
    if (IsAssetDocument(j)) {
        std::string error;
        std::unique_ptr<Asset> made = BuildAsset(j, where_ + ": field '" + label + "'", error);
        // The text already starts with where_ and the field, so fail would add the same prefix
        // twice.
        if (!made) throw ContentError(error);
        // Until it fits, the asset belongs to made and is freed by the throw; after that Resources
        // takes ownership and keeps it alive for the slot.
        if (!slot.accepts(made.get())) fail(label, "the asset described in place does not fit the field");
        slot.set(Resources::keep(std::move(made)));
        return;
    }
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "path" && it.key() != "component" && it.key() != "template" && it.key() != "asset")
            fail(label, "unknown key '" + it.key() + "' in a reference");
    // An absent key reads as empty text, which for component means that no type was asked for.
    auto text = [&](const char* key) -> std::string {
        auto it = j.find(key);
        if (it == j.end()) return "";
        if (!it->is_string()) fail(label, std::string("'") + key + "' expects text");
        return it->get<std::string>();
    };
    std::string component = text("component");
    // If a record has several of these keys, asset goes before template and template before path.
    if (j.contains("asset")) {
        setAsset(text("asset"), slot, label);
    } else if (j.contains("template")) {
        std::string path = text("template"), error;
        GameObject* root = Resources::LoadTemplate(path, error);
        // An error means that the template exists but did not load; null without an error means
        // that there is none. The two get different messages.
        if (!error.empty()) {
            if (namesAFile(error)) throw ContentError(error);
            fail(label, error);
        }
        if (!root) fail(label, "no template '" + path + "'");
        setObject(root, component, "template '" + path + "'", slot, label);
    } else if (j.contains("path")) {
        if (!scope_) fail(label, "an asset file cannot refer to scene objects");
        std::string path = text("path");
        setObject(scope_->findObject(path), component, "'" + path + "'", slot, label);
    } else {
        fail(label, "a reference record names a \"path\", \"template\" or \"asset\"");
    }
}

// Without a component name the object itself is offered to the slot first, then its components in
// order, and the first one accepted wins. With a name, only components of that type are offered.
void FieldReader::setObject(GameObject* go, const std::string& component, const std::string& shown,
                            ReferenceSlot& slot, const std::string& label) const {
    if (!go) fail(label, "no object at " + shown);
    if (component.empty() && slot.accepts(go)) {
        slot.set(go);
        return;
    }
    // "Transform" also matches the object's own transform when that reports another type name.
    for (auto& c : go->components()) {
        bool named = component.empty() || c->typeName() == component ||
                     (component == "Transform" && c.get() == go->transform());
        if (named && slot.accepts(c.get())) {
            slot.set(c.get());
            return;
        }
    }
    // Nothing fitted, so from here on the tests only choose the most helpful message.
    if (slot.kind() == ReferenceKind::Asset && component.empty()) fail(label, "expects an asset, not an object");
    if (!component.empty() && !ComponentRegistry::instance().find(component) && component != "Transform")
        fail(label, "unknown component type '" + component + "'");
    fail(label, shown + " has no " + (component.empty() ? "component of the field's type" : component + " that fits"));
}

void FieldReader::setAsset(const std::string& path, ReferenceSlot& slot, const std::string& label) const {
    // Shader fields name built-in shaders ("Standard"), as materials do.
    if (Shader* s = Shader::Find(path); s && slot.accepts(s)) {
        slot.set(s);
        return;
    }
    std::string error;
    Asset* a = Resources::LoadAsset(path, error);
    if (!error.empty()) {
        if (namesAFile(error)) throw ContentError(error);
        fail(label, error);
    }
    // No error and no asset: the path names nothing. Offering the slot a built-in shader shows
    // whether the message should speak of shaders.
    if (!a) {
        bool shaderField = slot.accepts(Shader::Find("Standard"));
        fail(label, (shaderField ? "no shader named '" : "no asset '") + path + "'");
    }
    if (!slot.accepts(a)) fail(label, "asset '" + path + "' is of another type");
    slot.set(a);
}

// Returns how many elements to visit: the length in the content, or the size passed in when the
// key is absent. A frame is pushed in both cases, so endList has one to pop.
std::size_t FieldReader::beginList(const char* name, std::size_t size) {
    std::string label;
    const json* j = take(name, label);
    if (j && !j->is_array()) fail(label, "expects a list, got " + DescribeJson(*j));
    frames_.push_back({j, label, {}, false});
    return j ? j->size() : size;
}

void FieldReader::beginElement(std::size_t index) {
    const Frame& list = frames_.back();
    // The index must be below the size that beginList returned. In an absent list the elements get
    // null nodes, so their fields stay unchanged.
    const json* node = list.node ? &(*list.node)[index] : nullptr;
    // push_back may move the stack and leave list dangling; its label is used up before that,
    // while the new frame is built.
    frames_.push_back({node, list.label + "[" + std::to_string(index) + "]", {}, true});
}

// No check for unused keys here: an element is a plain value, or a record whose own frame
// endRecord has checked.
void FieldReader::endElement() { frames_.pop_back(); }
void FieldReader::endList() { frames_.pop_back(); }

void FieldReader::beginRecord(const char* name) {
    std::string label;
    const json* j = take(name, label);
    if (j && !j->is_object()) fail(label, "expects a record, got " + DescribeJson(*j));
    // An absent record still gets a frame, with a null node, which makes take return null for
    // everything inside it.
    frames_.push_back({j, label, {}, false});
}

void FieldReader::endRecord() {
    // Runs before the pop, while the frame still holds its used keys. A nested record was checked
    // by its own endRecord; here only its name counts.
    checkAllUsed(frames_.back());
    frames_.pop_back();
}

}  // namespace engine
