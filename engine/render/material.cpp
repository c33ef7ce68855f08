/*
 * Keeps a material's properties in one list per kind, searched by name. Getters fall back to a
 * default, and setters change the entry found or append a new one, so they never add a name twice
 * to a list. The lists are independent: one name may hold both a colour and a float. A texture
 * shares its entry with its scale and offset, so each can be set first.
 */
#include "engine/render/material.h"

#include <algorithm>

#include "engine/core/registry.h"

namespace engine {

namespace {
// The list's type is deduced, so const getters receive a pointer to const and setters a writable
// one. The pointer goes stale when the list grows, so use it at once. If loaded content repeats a
// name, the first entry wins.
template <class List>
auto* findProperty(List& list, const std::string& name) {
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.name == name; });
    return it == list.end() ? nullptr : &*it;
}
}  // namespace

Material::Material() : Material(Shader::Find("Standard")) {}

Material::Material(Shader* shader) : shader_(shader) { colors_.push_back({"_Color", Color::white()}); }

// The property lists are copied, so changing a value here leaves the source alone, while the
// shader and texture handles still refer to the same assets. The Asset base starts fresh and takes
// only the name.
Material::Material(const Material& o)
    : Asset(),
      shader_(o.shader_),
      colors_(o.colors_),
      floats_(o.floats_),
      textures_(o.textures_),
      keywords_(o.keywords_),
      renderQueue_(o.renderQueue_) {
    setName(o.name() + " (Instance)");
}

Color Material::GetColor(const std::string& name) const {
    auto* p = findProperty(colors_, name);
    return p ? p->value : Color::white();
}

void Material::SetColor(const std::string& name, Color c) {
    if (auto* p = findProperty(colors_, name)) p->value = c;
    else colors_.push_back({name, c});
}

float Material::GetFloat(const std::string& name) const {
    auto* p = findProperty(floats_, name);
    return p ? p->value : 0.0f;
}

void Material::SetFloat(const std::string& name, float f) {
    if (auto* p = findProperty(floats_, name)) p->value = f;
    else floats_.push_back({name, f});
}

Texture* Material::GetTexture(const std::string& name) const {
    auto* p = findProperty(textures_, name);
    return p ? p->texture.get() : nullptr;
}

void Material::SetTexture(const std::string& name, Texture* t) {
    // Replacing the texture keeps the slot's scale and offset.
    if (auto* p = findProperty(textures_, name)) p->texture = t;
    else textures_.push_back({name, Handle<Texture>(t), {1, 1}, {0, 0}});
}

Vector2 Material::GetTextureScale(const std::string& name) const {
    auto* p = findProperty(textures_, name);
    return p ? p->scale : Vector2{1, 1};
}

// A slot set for its placement alone holds no texture until one is given.
void Material::SetTextureScale(const std::string& name, Vector2 scale) {
    if (auto* p = findProperty(textures_, name)) p->scale = scale;
    else textures_.push_back({name, {}, scale, {0, 0}});
}

Vector2 Material::GetTextureOffset(const std::string& name) const {
    auto* p = findProperty(textures_, name);
    return p ? p->offset : Vector2{};
}

void Material::SetTextureOffset(const std::string& name, Vector2 offset) {
    if (auto* p = findProperty(textures_, name)) p->offset = offset;
    else textures_.push_back({name, {}, {1, 1}, offset});
}

bool Material::HasProperty(const std::string& name) const {
    // Tells what was set on this material, not what its shader declares; a slot with only a scale
    // counts too.
    return findProperty(colors_, name) || findProperty(floats_, name) || findProperty(textures_, name);
}

void Material::EnableKeyword(const std::string& keyword) {
    if (!IsKeywordEnabled(keyword)) keywords_.push_back(keyword);
}

void Material::DisableKeyword(const std::string& keyword) { std::erase(keywords_, keyword); }

bool Material::IsKeywordEnabled(const std::string& keyword) const {
    return std::find(keywords_.begin(), keywords_.end(), keyword) != keywords_.end();
}

int Material::renderQueue() const {
    // Zero is a valid queue of its own; only negative values defer to the shader.
    if (renderQueue_ >= 0) return renderQueue_;
    return shader_ ? shader_->renderQueue() : 2000;
}

void Material::Fields(FieldVisitor& v) {
    v("shader", shader_);
    v("colors", colors_);
    v("floats", floats_);
    v("textures", textures_);
    v("keywords", keywords_);
    v("renderQueue", renderQueue_);
}

LH_REGISTER_ASSET(Material);

}  // namespace engine
