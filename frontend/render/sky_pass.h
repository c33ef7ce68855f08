#pragma once
// The sky behind the world: a gradient from the horizon's haze (the fog colour, so distant
// hills fade into it) up to a deeper zenith, with a sun glow and a drifting-free layer of
// clouds that darken with the sky at night. One full-screen pass on the far plane after the
// opaque world, so only the sky's own pixels are shaded.
#include <memory>

#include "engine/math/matrix.h"
#include "frontend/gl/fullscreen_triangle.h"
#include "frontend/gl/shader_program.h"

namespace frontend {

struct SkyLook {
    engine::Color horizon{0.65f, 0.72f, 0.8f, 1};
    engine::Vector3 towardsSun{0, 1, 0};
    float sunBrightness = 1;  // 0 at night, 1 at noon
    bool clouds = true;       // off in the lowest graphics settings: a plain gradient is cheaper
};

// The zenith colour that goes with a horizon colour: deeper and bluer, as clear skies are.
engine::Color zenithFor(engine::Color horizon);

class SkyPass {
public:
    static std::unique_ptr<SkyPass> Create();
    // Draws into the bound target over its depth (GL_LEQUAL on the far plane); viewProjection
    // is the camera's.
    void draw(const engine::Matrix4x4& viewProjection, engine::Vector3 camera, const SkyLook& look);

private:
    SkyPass() = default;
    std::unique_ptr<ShaderProgram> clear_, cloudy_;
    std::unique_ptr<FullscreenTriangle> triangle_;
};

}  // namespace frontend
