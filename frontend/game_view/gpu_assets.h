#pragma once
// GPU copies of the engine's meshes, textures, render textures and materials, made on
// first use and kept while the engine object lives. Textures follow their revision and
// render textures their size; materials are read again each frame they are drawn, so a
// paint change or a colour fade shows at once. The windscreen-drops shader draws the drops
// pattern when its material has no texture of its own.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_texture.h"
#include "frontend/gl/mesh_cache.h"
#include "frontend/gl/render_target.h"
#include "frontend/gl/texture.h"
#include "frontend/render/scene_frame.h"

namespace frontend {

// The program a shader name is drawn with: lit "Standard" and specular shaders, cheaper
// "Mobile/...", "Legacy Shaders/Diffuse" and the windscreen drops, and colour-only unlit,
// sprite, particle and UI shaders.
SurfaceShader surfaceShaderFor(const std::string& shaderName);

class GpuAssets {
public:
    const GpuMesh* mesh(const engine::Mesh& mesh);
    // Null for a null texture; a texture without pixels is its tint colour.
    const Texture* texture(const engine::Texture* texture);
    // The render target a camera draws into; null while the texture is not created.
    RenderTarget* renderTarget(const engine::RenderTexture& texture);
    const SurfaceMaterial* material(const engine::Material* material);

    // Frees what belongs to destroyed engine objects; once a frame, before drawing it. A
    // material is read once a frame however many parts it paints.
    void collect();

private:
    struct MeshEntry {
        engine::Handle<engine::Mesh> owner;
    };
    struct TextureEntry {
        engine::Handle<engine::Texture> owner;
        std::uint64_t revision = 0;
        int width = 0, height = 0;
        std::unique_ptr<Texture> texture;
        std::unique_ptr<RenderTarget> target;  // render textures
    };
    struct MaterialEntry {
        engine::Handle<engine::Material> owner;
        SurfaceMaterial surface;
        std::uint64_t readInFrame = 0;  // collect()'s count when last read
    };
    TextureEntry& textureEntry(const engine::Texture& texture);

    MeshCache meshes_;
    std::unordered_map<std::uint64_t, MeshEntry> meshOwners_;
    std::unordered_map<std::uint64_t, TextureEntry> textures_;
    std::unordered_map<std::uint64_t, MaterialEntry> materials_;
    SurfaceMaterial fallback_;
    std::uint64_t frame_ = 1;  // counted by collect()
    std::unique_ptr<Texture> drops_;
};

}  // namespace frontend
