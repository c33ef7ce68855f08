/*
 * Hands a projector's frustum, skipped layers and material, after the fields of its Component
 * base, to a field visitor by name and registers the class.
 */
#include "engine/render/projector.h"

#include "engine/core/registry.h"

namespace engine {

void Projector::Fields(FieldVisitor& v) {
    Component::Fields(v);
    v("nearClipPlane", nearClipPlane);
    v("farClipPlane", farClipPlane);
    v("fieldOfView", fieldOfView);
    v("aspectRatio", aspectRatio);
    v("orthographic", orthographic);
    v("orthographicSize", orthographicSize);
    v("ignoreLayers", ignoreLayers);
    v("material", material);
}

LH_REGISTER_COMPONENT(Projector, t) {}

}  // namespace engine
