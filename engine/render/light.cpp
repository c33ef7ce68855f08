/*
 * Hands a light's settings, after those of its Component base, to a field visitor by name and
 * registers the class.
 */
#include "engine/render/light.h"

#include "engine/core/registry.h"

namespace engine {

void Light::Fields(FieldVisitor& v) {
    Component::Fields(v);
    v("type", type);
    v("color", color);
    v("intensity", intensity);
    v("range", range);
    v("spotAngle", spotAngle);
    v("shadows", shadows);
    v("cullingMask", cullingMask);
}

LH_REGISTER_COMPONENT(Light, t) {}

}  // namespace engine
