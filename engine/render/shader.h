#pragma once
// Shaders by name. The renderer implements a fixed set of the names the game's materials
// use ("Standard", "Mobile/Diffuse", ...); the project file may name more.
#include <string>

#include "engine/assets/asset.h"

namespace engine {

class Shader : public Asset {
public:
    Shader(std::string name, std::string renderType, int renderQueue);

    // The shader of that name, or null when there is none.
    static Shader* Find(const std::string& name);
    // Adds a shader the project's content names; an existing name keeps its shader.
    static Shader* Register(const std::string& name, const std::string& renderType, int renderQueue);

    // The "RenderType" tag that replacement rendering matches ("Opaque", "Transparent").
    const std::string& renderType() const { return renderType_; }
    // Draw order: background 1000, opaque geometry 2000, transparent 3000, overlay 4000.
    int renderQueue() const { return renderQueue_; }

private:
    std::string renderType_;
    int renderQueue_ = 2000;
};

}  // namespace engine
