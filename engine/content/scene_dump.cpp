/*
 * Turns live objects into lines of text. A depth-first walk appends one line per object to a
 * shared list, parents ahead of their children, first for the loaded scenes and then for the
 * templates, whose label sets them apart.
 */
#include "engine/content/scene_dump.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/assets/resources.h"
#include "engine/core/layers.h"
#include "engine/core/runtime.h"

namespace engine {

namespace {

std::string componentName(const Component& c) {
    if (!c.typeName().empty()) return c.typeName();
    if (&c == c.transform()) return "Transform";
    // Made in code without registering: its C++ name.
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence free as the deleter. On failure it
    // returns null with a nonzero status, and the raw name is used instead.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(c).name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 ? name.get() : typeid(c).name();
}

void describe(const GameObject& go, const std::string& label, std::vector<std::string>& out) {
    // A layer without a name is shown by its number, as in "layer 9".
    std::string layer = LayerMask::LayerToName(go.layer());
    std::string line = "[" + label + "] " + go.path() + " | tag " + go.tag() + " | layer " +
                       (layer.empty() ? std::to_string(go.layer()) : layer) + " | " +
                       (go.activeSelf() ? "active" : "inactive") + " |";
    for (std::size_t i = 0; i < go.components().size(); ++i)
        line += (i ? ", " : " ") + componentName(*go.components()[i]);
    out.push_back(std::move(line));
    for (Transform* child : go.transform()->children()) describe(*child->gameObject(), label, out);
}

}  // namespace

std::vector<std::string> DescribeScene(const Scene& scene) {
    std::vector<std::string> out;
    for (GameObject* root : scene.rootObjects()) describe(*root, scene.name(), out);
    return out;
}

// Needs a current runtime. The lines of a template at "ui/Panel" start with "[template ui/Panel]".
std::vector<std::string> DescribeLoadedContent() {
    std::vector<std::string> out;
    for (auto& scene : Runtime::current()->scenes()) {
        auto lines = DescribeScene(*scene);
        out.insert(out.end(), lines.begin(), lines.end());
    }
    for (auto& [path, root] : Resources::loadedTemplates()) describe(*root, "template " + path, out);
    return out;
}

}  // namespace engine
