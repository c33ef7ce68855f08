/*
 * Turns an object's fields into a JSON tree while the object hands them over one at a time. A
 * stack of pointers marks the open record or list: beginning one pushes it, ending it pops it, and
 * values land in whatever is on top, so the begin and end calls must pair up.
 */
#include "engine/content/field_writer.h"

#include "engine/assets/resources.h"
#include "engine/core/gameobject.h"
#include "engine/core/runtime.h"
#include "engine/render/shader.h"

namespace engine {

using nlohmann::json;

FieldWriter::FieldWriter() : root_(json::object()) { stack_.push_back(&root_); }

// In a list the name is ignored and a null is appended for the caller to overwrite. Pointers on
// the stack stay valid because a list grows only after its previous nested value has been closed.
json& FieldWriter::slot(const char* name) {
    json& top = *stack_.back();
    if (top.is_array()) {
        top.push_back(nullptr);
        return top.back();
    }
    return top[name];
}

std::size_t FieldWriter::beginList(const char* name, std::size_t size) {
    json& list = slot(name);
    list = json::array();
    stack_.push_back(&list);
    return size;
}

void FieldWriter::beginRecord(const char* name) {
    json& record = slot(name);
    record = json::object();
    stack_.push_back(&record);
}

namespace {

json objectReference(const GameObject* go) {
    if (go->scene() != Runtime::current()->templates()) return go->path();
    for (auto& [path, root] : Resources::loadedTemplates())
        if (root == go) return json{{"template", path}};
    // An object among the templates that is no loaded root has no name in content; a component on
    // it is then written as null too.
    return nullptr;
}

}  // namespace

void FieldWriter::reference(const char* name, ReferenceSlot& s) {
    Object* target = s.get();
    json value = nullptr;
    if (auto* go = dynamic_cast<GameObject*>(target)) {
        value = objectReference(go);
        // A field that holds any object reads a plain path as an asset's.
        if (value.is_string() && s.kind() != ReferenceKind::GameObject) value = json{{"path", value}};
    } else if (auto* c = dynamic_cast<Component*>(target)) {
        json owner = objectReference(c->gameObject());
        std::string type = c == c->transform() && c->typeName().empty() ? "Transform" : c->typeName();
        if (owner.is_string()) value = json{{"path", owner}, {"component", type}};
        else if (owner.is_object()) value = json{{"template", owner["template"]}, {"component", type}};
    } else if (auto* shader = dynamic_cast<Shader*>(target)) {
        value = shader->name();
    } else if (auto* asset = dynamic_cast<Asset*>(target); asset && !asset->resourcePath().empty()) {
        value = asset->resourcePath();
    }
    put(name, std::move(value));
}

}  // namespace engine
