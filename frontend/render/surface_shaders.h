#pragma once
// The GLSL programs that draw world surfaces, and the depth-only program of the sun's
// shadow map. Texture units: 0 main, 1 detail, 2 shadow map. Objects are drawn instanced:
// each instance brings its model and normal matrices as vertex attributes 3-9.
#include <memory>

#include "frontend/gl/shader_program.h"
#include "frontend/render/scene_frame.h"

namespace frontend {

// With lamps: the head lights' spots and the point lights are added. A software renderer
// runs a loop's body at least once whatever its count and pays for every branch, so the
// scene without a lamp switched on (every day drive) is drawn without them.
std::unique_ptr<ShaderProgram> buildSurfaceProgram(SurfaceShader shader, bool lamps);
std::unique_ptr<ShaderProgram> buildShadowCasterProgram();

}  // namespace frontend
