/*
 * Gives a renderer its own material copies on demand and computes its world box. material() and
 * materials() go through ownCopy(), which puts the copy into sharedMaterials, so sharedMaterial()
 * returns the copy from then on.
 */
#include "engine/render/renderer.h"

#include <algorithm>

#include "engine/core/registry.h"
#include "engine/core/transform.h"
#include "engine/render/mesh_filter.h"

namespace engine {

Renderer::~Renderer() {
    for (auto& copy : copies_) delete copy.get();
}

Material* Renderer::sharedMaterial() const { return sharedMaterials.empty() ? nullptr : sharedMaterials[0].get(); }

void Renderer::setSharedMaterial(Material* m) {
    if (sharedMaterials.empty()) sharedMaterials.emplace_back(m);
    else sharedMaterials[0] = m;
}

Material* Renderer::ownCopy(std::size_t slot) {
    Material* current = sharedMaterials[slot].get();
    if (!current) return nullptr;
    // A slot that already holds our copy is returned as it is. Cloning again would leave pointers
    // handed out earlier editing a material that is no longer drawn.
    if (std::find(copies_.begin(), copies_.end(), current) != copies_.end()) return current;
    auto* copy = new Material(*current);
    copies_.emplace_back(copy);
    sharedMaterials[slot] = copy;
    return copy;
}

Material* Renderer::material() { return sharedMaterials.empty() ? nullptr : ownCopy(0); }

std::vector<Material*> Renderer::materials() {
    std::vector<Material*> out;
    // Empty slots give null entries, which keeps the indices in step with sharedMaterials.
    for (std::size_t i = 0; i < sharedMaterials.size(); ++i) out.push_back(ownCopy(i));
    return out;
}

Bounds Renderer::bounds() const {
    Transform* t = transform();
    auto* filter = GetComponent<MeshFilter>();
    if (!filter || !filter->sharedMesh) return {t->position(), {}};
    Bounds local = filter->sharedMesh->bounds;
    Matrix4x4 m = t->localToWorldMatrix();
    Vector3 lo = local.min(), hi = local.max();
    // Rotation can make any corner the outermost, so all eight are transformed. The bits of i
    // choose the axes: 5 is binary 101 and takes hi.x, lo.y, hi.z.
    Bounds world{m.MultiplyPoint3x4(lo), {}};
    for (int i = 1; i < 8; ++i)
        world.Encapsulate(m.MultiplyPoint3x4({i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z}));
    return world;
}

void Renderer::Fields(FieldVisitor& v) {
    Component::Fields(v);
    v("materials", sharedMaterials);
    v("castShadows", castShadows);
    v("receiveShadows", receiveShadows);
}

LH_REGISTER_COMPONENT(MeshFilter, t) {}
LH_REGISTER_COMPONENT(MeshRenderer, t) {}

}  // namespace engine
