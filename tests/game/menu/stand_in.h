#pragma once
// Behaviours of parts of the game that are not built yet (the garage list, the job board,
// the weather), stood in for by test classes registered under their type names.
#include "engine/core/registry.h"

namespace menu_test {

// Registers T under typeName unless the game has a type of that name; false when it has
// (then the test belongs with that type).
template <class T>
bool StandIn(const char* typeName, void (*methods)(engine::ComponentRegistry::Builder<T>&) = nullptr) {
    auto& registry = engine::ComponentRegistry::instance();
    if (registry.find(typeName)) return registry.find(typeid(T)) == registry.find(typeName);
    auto b = registry.add<T>(typeName);
    if (methods) methods(b);
    return true;
}

}  // namespace menu_test
