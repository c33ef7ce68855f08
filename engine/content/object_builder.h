#pragma once
// Builds the objects of a content file in two passes: first every object, component, child
// and template instance, then every field, so references can name any object of the file.
//
// An object:
//   {"name": "Lamp", "tag": "Untagged", "layer": "Default", "active": true,
//    "transform": {"position": [0, 1, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1]},
//    "rect": {...},                         a RectTransform in place of the transform
//    "components": [{"Light": {"intensity": 2}}],  each a record of one key, its type
//    "children": [ objects ]}
// A template instance: {"template": "Truck/Volvo", ...} with the same keys as overrides:
// components of a type the copy has get their fields set (others are added), children
// whose name matches a child of the copy are overridden in the same way (others are added).
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/content/field_reader.h"
#include "engine/core/scene.h"

namespace engine {

class ObjectBuilder {
public:
    // shown is the file's name in messages.
    ObjectBuilder(std::string shown, Scene& scene);

    // Pass one: makes the object under parent (null: a root of the scene).
    GameObject* build(const nlohmann::json& desc, Transform* parent, const std::string& defaultName = "GameObject");
    // Pass two: sets the fields noted in pass one, resolving paths against scope.
    void setFields(const ContentScope& scope);
    // The roots made so far, for undoing a file that failed.
    const std::vector<GameObject*>& roots() const { return roots_; }

private:
    struct Pending {
        Component* target;
        const nlohmann::json* fields;
        std::string where;
    };
    void describe(const nlohmann::json& desc, GameObject* go, bool overriding);
    void addComponents(const nlohmann::json& list, GameObject* go, bool overriding);
    void note(Component* c, const nlohmann::json& fields, GameObject* go, const std::string& type);
    GameObject* instantiate(const std::string& path, Transform* parent, GameObject* context);
    [[noreturn]] void fail(const GameObject* go, const std::string& message) const;
    void checkValues(const Pending& p) const;

    std::string shown_;
    Scene& scene_;
    std::vector<Pending> pending_;
    std::vector<GameObject*> roots_;
};

// The resource paths of the templates being built, outermost first, to show a loop.
std::vector<std::string>& TemplatesBeingBuilt();

// Undoes a file that failed: its objects go at once (none of them has woken).
void DestroyBuilt(const std::vector<GameObject*>& roots);

}  // namespace engine
