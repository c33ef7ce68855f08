#pragma once
// Writes content fields out as JSON in the form FieldReader reads back: for inspection,
// tools and tests. References become paths (scene objects), {"path", "component"} records
// (components), {"template": path} (template roots), resource paths or shader names
// (assets); what has no name in content, such as an asset made at run time, becomes null.
#include <nlohmann/json.hpp>

#include <vector>

#include "engine/core/fields.h"

namespace engine {

class FieldWriter final : public FieldVisitor {
public:
    FieldWriter();

    template <class T>
    static nlohmann::json Write(T& target) {
        FieldWriter w;
        target.Fields(w);
        return w.root_;
    }

    void field(const char* name, bool& v) override { put(name, v); }
    void field(const char* name, int& v) override { put(name, v); }
    void field(const char* name, std::int64_t& v) override { put(name, v); }
    void field(const char* name, float& v) override { put(name, v); }
    void field(const char* name, double& v) override { put(name, v); }
    void field(const char* name, std::string& v) override { put(name, v); }
    void field(const char* name, Vector2& v) override { put(name, nlohmann::json::array({v.x, v.y})); }
    void field(const char* name, Vector3& v) override { put(name, nlohmann::json::array({v.x, v.y, v.z})); }
    void field(const char* name, Quaternion& v) override { put(name, nlohmann::json::array({v.x, v.y, v.z, v.w})); }
    void field(const char* name, Color& v) override { put(name, nlohmann::json::array({v.r, v.g, v.b, v.a})); }
    void reference(const char* name, ReferenceSlot& slot) override;
    std::size_t beginList(const char* name, std::size_t size) override;
    void beginElement(std::size_t) override {}
    void endElement() override {}
    void endList() override { stack_.pop_back(); }
    void beginRecord(const char* name) override;
    void endRecord() override { stack_.pop_back(); }

private:
    // Where the next value goes: the named key of a record, or the end of a list.
    nlohmann::json& slot(const char* name);
    void put(const char* name, nlohmann::json value) { slot(name) = std::move(value); }

    nlohmann::json root_;
    std::vector<nlohmann::json*> stack_;
};

}  // namespace engine
