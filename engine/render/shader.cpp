/*
 * Keeps one table of shaders by name for the whole process. It is filled from the built-in list on
 * first use, searched by Find() and extended by Register(). Entries are not replaced or removed
 * here, so the pointers handed out stay valid until the table is destroyed at exit.
 */
#include "engine/render/shader.h"

#include <map>
#include <memory>

namespace engine {

namespace {

struct Known {
    const char* name;
    const char* renderType;
    int queue;
};

// The shaders the front-end draws with.
constexpr Known builtIn[] = {
    {"Standard", "Opaque", 2000},
    {"Standard (Specular setup)", "Opaque", 2000},
    {"Mobile/Diffuse", "Opaque", 2000},
    {"Mobile/Bumped Diffuse", "Opaque", 2000},
    {"Mobile/Unlit (Supports Lightmap)", "Opaque", 2000},
    {"Mobile/Particles/Additive", "Transparent", 3000},
    {"Mobile/Particles/Alpha Blended", "Transparent", 3000},
    {"Legacy Shaders/Diffuse", "Opaque", 2000},
    {"Legacy Shaders/Specular", "Opaque", 2000},
    {"Legacy Shaders/Transparent/Diffuse", "Transparent", 3000},
    {"Legacy Shaders/Particles/Additive", "Transparent", 3000},
    {"Unlit/Texture", "Opaque", 2000},
    {"Unlit/Color", "Opaque", 2000},
    {"Unlit/Transparent", "Transparent", 3000},
    {"Weather/Windscreen Drops", "Transparent", 3000},  // rain on the glass, a drops pattern
    {"Sprites/Default", "Transparent", 3000},
    {"UI/Default", "Transparent", 3000},
    {"Skybox/Procedural", "Background", 1000},
    {"Skybox/6 Sided", "Background", 1000},
};

std::map<std::string, std::unique_ptr<Shader>>& table() {
    // The static local is built once, on the first call, so a lookup works even while other
    // statics are being initialised. Runtimes share it: a shader registered under one is still
    // found under the next.
    static std::map<std::string, std::unique_ptr<Shader>> t = [] {
        std::map<std::string, std::unique_ptr<Shader>> made;
        for (const Known& k : builtIn) made.emplace(k.name, std::make_unique<Shader>(k.name, k.renderType, k.queue));
        return made;
    }();
    return t;
}

}  // namespace

Shader::Shader(std::string name, std::string renderType, int renderQueue)
    : renderType_(std::move(renderType)), renderQueue_(renderQueue) {
    setName(std::move(name));
}

Shader* Shader::Find(const std::string& name) {
    auto& t = table();
    // Looking up with operator[] would insert a null entry for an unknown name, and the emplace in
    // Register() would then leave it null.
    auto it = t.find(name);
    return it == t.end() ? nullptr : it->second.get();
}

Shader* Shader::Register(const std::string& name, const std::string& renderType, int renderQueue) {
    // The first registration wins: asking for "Standard" with queue 3000 returns the built-in
    // shader, still at 2000.
    if (Shader* s = Find(name)) return s;
    return table().emplace(name, std::make_unique<Shader>(name, renderType, renderQueue)).first->second.get();
}

}  // namespace engine
