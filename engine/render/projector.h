#pragma once
// Projects a material onto what lies in its frustum: the head-light beam on the road.
#include "engine/core/component.h"
#include "engine/render/material.h"

namespace engine {

class Projector : public Component {
public:
    float nearClipPlane = 0.1f;
    float farClipPlane = 100;
    float fieldOfView = 60;
    float aspectRatio = 1;
    bool orthographic = false;
    float orthographicSize = 10;
    int ignoreLayers = 0;  // layers the projection skips
    Handle<Material> material;

    void Fields(FieldVisitor& v) override;
};

}  // namespace engine
