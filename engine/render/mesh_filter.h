#pragma once
// Holds the mesh a MeshRenderer on the same object draws.
#include "engine/core/component.h"
#include "engine/render/mesh.h"

namespace engine {

class MeshFilter : public Component {
public:
    Handle<Mesh> sharedMesh;

    void Fields(FieldVisitor& v) override {
        Component::Fields(v);
        v("mesh", sharedMesh);
    }
};

}  // namespace engine
