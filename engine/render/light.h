#pragma once
// Lights: the sun (directional), lamps (point) and head-light cones (spot).
#include "engine/core/component.h"

namespace engine {

enum class LightType { Spot = 0, Directional = 1, Point = 2 };
enum class LightShadows { None = 0, Hard = 1, Soft = 2 };

class Light : public Component {
public:
    LightType type = LightType::Point;
    Color color = Color::white();
    float intensity = 1;
    float range = 10;      // point and spot
    float spotAngle = 30;  // full cone angle, degrees
    LightShadows shadows = LightShadows::None;
    int cullingMask = -1;

    void Fields(FieldVisitor& v) override;
};

}  // namespace engine
