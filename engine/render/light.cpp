#include "engine/render/light.h"

#include "engine/core/registry.h"

namespace engine {

void Light::Fields(FieldVisitor& v) {
    Component::Fields(v);
    v("lightType", type);  // "type" names the component in content
    v("color", color);
    v("intensity", intensity);
    v("range", range);
    v("spotAngle", spotAngle);
    v("shadows", shadows);
    v("cullingMask", cullingMask);
}

LH_REGISTER_COMPONENT(Light, t) {}

}  // namespace engine
