/*
 * Turns engine objects into what the renderer draws with, each looked up by instance id and made
 * when first asked for. A material pulls in its textures, and a render texture pulls in the target
 * a camera draws into, so asking for a material can upload pictures. Entries hold a handle to
 * their engine object, and collect() drops those whose handle has gone empty. It also advances the
 * frame count that makes materials be read again, so it has to run before the frame's first
 * lookup.
 */
#include "frontend/game_view/gpu_assets.h"

#include "frontend/game_view/windscreen_drops.h"
#include "engine/app/frame_notes.h"
#include "engine/math/mathf.h"

namespace frontend {

namespace {

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// Meshes carry no revision: a rebuilt mesh shows as a change of its size or bounds.
std::uint64_t meshVersion(const engine::Mesh& m) {
    // An FNV-style hash of the three element counts and the bounds, taken byte by byte; the vertex
    // data itself is not read, which keeps this cheap enough to run at each lookup.
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&](const void* data, size_t n) {
        const auto* b = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    };
    size_t counts[3] = {m.vertices.size(), m.triangles.size(), m.uv.size()};
    mix(counts, sizeof counts);
    mix(&m.bounds.center, sizeof m.bounds.center);
    mix(&m.bounds.size, sizeof m.bounds.size);
    // Setting the lowest bit means a version is never 0.
    return h | 1;
}

constexpr const char* kDropsShader = "Weather/Windscreen Drops";
constexpr int kDropsSize = 256;

// Rounds to the nearest step and clamps what lies outside 0..1: 0.5 gives 127.5 + 0.5 = 128, and
// 1.2 gives 255.
std::uint8_t byte(float v) { return static_cast<std::uint8_t>(v <= 0 ? 0 : v >= 1 ? 255 : v * 255.0f + 0.5f); }

}  // namespace

// The order of the tests matters: "Mobile/Particles/Additive" begins with "Mobile/" but contains
// "Particles", so it must meet the unlit test first. A name that matches nothing is drawn as
// Standard.
SurfaceShader surfaceShaderFor(const std::string& name) {
    if (startsWith(name, "Unlit/") || startsWith(name, "UI/") || startsWith(name, "Sprites/") ||
        startsWith(name, "Skybox/") || name.find("Particles") != std::string::npos ||
        name.find("Unlit") != std::string::npos)
        return SurfaceShader::Unlit;
    if (startsWith(name, "Mobile/") || startsWith(name, "Legacy Shaders/Diffuse") ||
        startsWith(name, "Legacy Shaders/Transparent") || name == kDropsShader)
        return SurfaceShader::Diffuse;
    return SurfaceShader::Standard;
}

// A mesh without triangles gives null and gets no entry. Otherwise the entry records the owner for
// collect(), and the version goes along on each call so that the cache can tell a rebuilt mesh
// from the one it holds.
const GpuMesh* GpuAssets::mesh(const engine::Mesh& mesh) {
    if (mesh.triangles.empty()) return nullptr;
    std::uint64_t key = mesh.instanceId();
    if (meshOwners_.try_emplace(key, MeshEntry{const_cast<engine::Mesh*>(&mesh)}).second) {
        engine::FrameNotes::Timed note("mesh uploaded");  // first sight: the long-frame report tells
        return &meshes_.upload(key, meshVersion(mesh), mesh);
    }
    return &meshes_.upload(key, meshVersion(mesh), mesh);
}

// Ordinary and render textures share this one map; the owner is set only when the entry is new.
GpuAssets::TextureEntry& GpuAssets::textureEntry(const engine::Texture& texture) {
    auto [it, added] = textures_.try_emplace(texture.instanceId());
    if (added) it->second.owner = const_cast<engine::Texture*>(&texture);
    return it->second;
}

RenderTarget* GpuAssets::renderTarget(const engine::RenderTexture& rt) {
    if (!rt.IsCreated() || rt.width < 1 || rt.height < 1) return nullptr;
    TextureEntry& e = textureEntry(rt);
    // A target that could not be created stays null, so the next call tries again. The view wraps
    // the target's colour texture and has to be replaced together with it.
    if (!e.target || e.width != rt.width || e.height != rt.height) {
        e.target = RenderTarget::Create(rt.width, rt.height, ColorFormat::Rgba8, rt.depth > 0);
        e.texture = e.target ? Texture::View(e.target->colorTexture(), rt.width, rt.height) : nullptr;
        e.width = rt.width;
        e.height = rt.height;
    }
    return e.target.get();
}

const Texture* GpuAssets::texture(const engine::Texture* texture) {
    if (!texture) return nullptr;
    if (auto* rt = dynamic_cast<const engine::RenderTexture*>(texture)) {
        // Brings the target up to the present size first. The lookup after it uses find, so a
        // render texture that was never created gets null rather than an empty entry.
        renderTarget(*rt);
        auto it = textures_.find(rt->instanceId());
        return it == textures_.end() ? nullptr : it->second.texture.get();
    }
    TextureEntry& e = textureEntry(*texture);
    if (e.texture && e.revision == texture->revision) return e.texture.get();
    // Four bytes a pixel: a 2 x 2 picture needs exactly 16. The sizes are widened before
    // multiplying so that large ones do not overflow an int.
    bool hasPixels = texture->width > 0 && texture->height > 0 &&
                     texture->rgba.size() == size_t(texture->width) * size_t(texture->height) * 4;
    engine::FrameNotes::Timed note("picture uploaded");
    if (hasPixels) {
        e.texture = Texture::Create(texture->width, texture->height, TextureFormat::Rgba8, texture->rgba.data(),
                                    {.repeat = true, .smooth = true, .mipmaps = true});
    } else {
        engine::Color c = texture->tint;
        e.texture = Texture::Solid(byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    }
    e.revision = texture->revision;
    return e.texture.get();
}

// Null gives the default surface. The pointer returned stays good while the entry lives, since
// growing an unordered_map does not move its elements, but the surface behind it is rewritten at
// the first read of the next frame.
const SurfaceMaterial* GpuAssets::material(const engine::Material* m) {
    if (!m) return &fallback_;
    auto [it, added] = materials_.try_emplace(m->instanceId());
    if (added) it->second.owner = const_cast<engine::Material*>(m);
    SurfaceMaterial& s = it->second.surface;
    // Entries start at 0 and the frame count at 1, so a new material is always read.
    if (it->second.readInFrame == frame_) return &s;
    it->second.readInFrame = frame_;
    // Starting from the defaults keeps a property the material no longer has from lingering from
    // the last read.
    s = SurfaceMaterial{};
    s.shader = m->shader() ? surfaceShaderFor(m->shader()->name()) : SurfaceShader::Standard;
    s.color = m->color();
    s.mainTexture = texture(m->mainTexture());
    s.mainTiling = m->mainTextureScale();
    s.mainOffset = m->mainTextureOffset();
    // One drops pattern is made on first need and shared by all such materials.
    if (!s.mainTexture && m->shader() && m->shader()->name() == kDropsShader) {
        if (!drops_)
            drops_ = Texture::Create(kDropsSize, kDropsSize, TextureFormat::Rgba8,
                                     windscreenDropsPixels(kDropsSize).data(), {.repeat = true, .mipmaps = true});
        s.mainTexture = drops_.get();
    }
    // "_EmisColor" lights the surface in its own colour (the cab's glow by the time of day);
    // "_EmissionColor" adds light of that colour.
    if (m->HasProperty("_EmisColor")) s.selfIllumination = m->GetColor("_EmisColor");
    if (m->IsKeywordEnabled("_EMISSION") && m->HasProperty("_EmissionColor")) s.emission = m->GetColor("_EmissionColor");
    // Either switch turns highlights off: the keyword, or a float of 0 or less. A material with
    // neither keeps them.
    s.specularHighlights = !m->IsKeywordEnabled("_SPECULARHIGHLIGHTS_OFF") &&
                           (!m->HasProperty("_SpecularHighlights") || m->GetFloat("_SpecularHighlights") > 0);
    if (m->HasProperty("_SpecColor")) s.specularColor = m->GetColor("_SpecColor");
    if (m->HasProperty("_Glossiness")) s.smoothness = m->GetFloat("_Glossiness");
    // The weather wets the roads through these two.
    if (m->HasProperty("_GlossMapScale")) s.gloss = engine::Mathf::Clamp01(m->GetFloat("_GlossMapScale"));
    if (m->HasProperty("_OcclusionStrength")) s.occlusion = engine::Mathf::Clamp01(m->GetFloat("_OcclusionStrength"));
    s.detailTexture = texture(m->GetTexture("_DetailAlbedoMap"));
    s.detailTiling = m->GetTextureScale("_DetailAlbedoMap");
    s.detailOffset = m->GetTextureOffset("_DetailAlbedoMap");
    s.transparent = m->renderQueue() >= 2500;
    return &s;
}

// Advancing the count also protects the surfaces: one read earlier may point at a texture freed
// below, and material() fills it in anew before handing it out.
void GpuAssets::collect() {
    ++frame_;
    for (auto it = meshOwners_.begin(); it != meshOwners_.end();) {
        if (it->second.owner) {
            ++it;
            continue;
        }
        // Mesh buffers live in the cache, so they are released by key before the entry that holds
        // the key goes. Textures and targets are owned by their entries and go with them.
        meshes_.release(it->first);
        it = meshOwners_.erase(it);
    }
    std::erase_if(textures_, [](const auto& kv) { return !kv.second.owner; });
    std::erase_if(materials_, [](const auto& kv) { return !kv.second.owner; });
}

}  // namespace frontend
