#pragma once
// Sets the content fields of a component or asset from a JSON record.
//
// Values: numbers, true/false, text; vectors as [x, y(, z)]; rotations as Euler degrees
// [x, y, z] or a quaternion [x, y, z, w]; colours as [r, g, b(, a)] in 0..1 or "#RRGGBB(AA)";
// a mask (an int field) also as a list of layer names; lists as JSON lists; records as
// JSON records. References:
//   "Map/Cities"                          an object by path in this file (see ContentScope)
//   {"path": "UI/Fuel", "component": "Image"}   a component of that type on the object
//   {"template": "Truck/Volvo"}           a template (or a component of its root)
//   "Truck/Colors/Red" or {"asset": ...}  an asset by resource path (shader fields: by name);
//                                         a field that holds any object takes objects as records
//   {"Material": {...}}                   an asset described in place
//   null                                  nothing
// A field the type does not list, a value of the wrong kind or a reference that does not
// resolve throws a ContentError naming where it happened.
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/content/content_error.h"
#include "engine/core/fields.h"

namespace engine {

class GameObject;

// The objects a content file's paths are resolved against.
class ContentScope {
public:
    virtual ~ContentScope() = default;
    // The object at path, active or not; null when there is none.
    virtual GameObject* findObject(const std::string& path) const = 0;
};

class FieldReader final : public FieldVisitor {
public:
    // where prefixes every message ("scenes/Main.json: UI/Fuel: Image"); scope is null in
    // asset files, which cannot name scene objects.
    FieldReader(const nlohmann::json& record, const ContentScope* scope, std::string where);

    // Visits target's Fields; keys of the record that are no field of it are errors.
    template <class T>
    void read(T& target) {
        frames_.push_back({&record_, "", {}, false});
        target.Fields(*this);
        checkAllUsed(frames_.back());
        frames_.pop_back();
    }

    void field(const char* name, bool& v) override;
    void field(const char* name, int& v) override;
    void field(const char* name, std::int64_t& v) override;
    void field(const char* name, float& v) override;
    void field(const char* name, double& v) override;
    void field(const char* name, std::string& v) override;
    void field(const char* name, Vector2& v) override;
    void field(const char* name, Vector3& v) override;
    void field(const char* name, Quaternion& v) override;
    void field(const char* name, Color& v) override;
    void reference(const char* name, ReferenceSlot& slot) override;
    std::size_t beginList(const char* name, std::size_t size) override;
    void beginElement(std::size_t index) override;
    void endElement() override;
    void endList() override;
    void beginRecord(const char* name) override;
    void endRecord() override;

private:
    struct Frame {
        const nlohmann::json* node;  // null: absent in content, fields keep their values
        std::string label;           // "slots[2]" for messages
        std::vector<std::string> used;
        bool element;                // a list element: its value is read under the name ""
    };
    const nlohmann::json* take(const char* name, std::string& label);
    [[noreturn]] void fail(const std::string& label, const std::string& message) const;
    void checkAllUsed(const Frame& f) const;
    double number(const nlohmann::json& j, const std::string& label) const;
    float singleFloat(const nlohmann::json& j, const std::string& label, const char* expected) const;
    std::vector<float> numbers(const nlohmann::json& j, const std::string& label, std::size_t min, std::size_t max,
                               const char* expected) const;
    void setReference(const nlohmann::json& j, ReferenceSlot& slot, const std::string& label) const;
    void setObject(GameObject* go, const std::string& component, const std::string& shown, ReferenceSlot& slot,
                   const std::string& label) const;
    void setAsset(const std::string& path, ReferenceSlot& slot, const std::string& label) const;

    const nlohmann::json& record_;
    const ContentScope* scope_;
    std::string where_;
    std::vector<Frame> frames_;
};

}  // namespace engine
