/*
 * Finds component and asset types and calls component methods by name. Each registry is a
 * function-local static, built on first use, so static initialisers in other source files can
 * register before main.
 */
#include "engine/core/registry.h"

#include "engine/assets/asset.h"
#include "engine/core/component.h"

namespace engine {

ComponentRegistry& ComponentRegistry::instance() {
    static ComponentRegistry r;
    return r;
}

const ComponentType* ComponentRegistry::find(std::string_view name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : &it->second;
}

// byType_ points at entries of types_, which works because map nodes stay put as more are added.
const ComponentType* ComponentRegistry::find(const std::type_info& type) const {
    auto it = byType_.find(std::type_index(type));
    return it == byType_.end() ? nullptr : it->second;
}

std::vector<std::string> ComponentRegistry::names() const {
    std::vector<std::string> out;
    for (auto& [n, t] : types_) out.push_back(n);
    return out;
}

AssetRegistry& AssetRegistry::instance() {
    static AssetRegistry r;
    return r;
}

const AssetType* AssetRegistry::find(std::string_view name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : &it->second;
}

bool InvokeMethod(Component& c, std::string_view method, const MethodArgument& arg) {
    // Looks up the dynamic type only; methods registered for a base class are not searched.
    const ComponentType* t = ComponentRegistry::instance().find(typeid(c));
    if (!t) return false;
    auto it = t->methods.find(method);
    if (it == t->methods.end()) return false;
    it->second(c, arg);
    return true;
}

}  // namespace engine
