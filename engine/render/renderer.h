#pragma once
// Renderers draw an object with materials. Shared materials are assets that many renderers
// use, so a change to one shows everywhere; material() gives this renderer a copy of its own
// (made on first access, then kept), as paint on one truck part must not repaint others.
#include <vector>

#include "engine/core/component.h"
#include "engine/math/bounds.h"
#include "engine/render/material.h"

namespace engine {

class Renderer : public Component {
public:
    ~Renderer() override;

    std::vector<Handle<Material>> sharedMaterials;
    bool castShadows = true;
    bool receiveShadows = true;

    // The first shared material (null when there is none).
    Material* sharedMaterial() const;
    void setSharedMaterial(Material* m);
    // This renderer's own copy of its first material; null when it has none.
    Material* material();
    void setMaterial(Material* m) { setSharedMaterial(m); }
    // Own copies of every material.
    std::vector<Material*> materials();

    // The world-space box around what it draws.
    Bounds bounds() const;

    void Fields(FieldVisitor& v) override;

private:
    Material* ownCopy(std::size_t slot);
    // Copies made by material(); freed with the renderer unless destroyed before.
    std::vector<Handle<Material>> copies_;
};

class MeshRenderer : public Renderer {};

}  // namespace engine
