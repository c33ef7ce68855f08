#pragma once
// The GLSL programs that draw world surfaces, and the depth-only program of the sun's
// shadow map. Texture units: 0 main, 1 detail, 2 shadow map. Objects are drawn instanced:
// each instance brings its model and normal matrices as vertex attributes 3-9.
#include <memory>

#include "frontend/gl/shader_program.h"
#include "frontend/render/scene_frame.h"

namespace frontend {

// The compiled forms of the surface program. A software renderer runs both sides of a
// branch, and a loop's body at least once, at every pixel whatever the uniforms say, so
// what a surface does not use is compiled out: the everyday Standard surface (shiny, dry,
// no detail paint) has a program of its own, a Standard one with no shine is drawn as
// Diffuse, and the cab's small pictures (mirrors, the navigation screen) are lit without
// shadows or shine.
enum class SurfaceVariant { Standard, StandardSpecular, Diffuse, Unlit, CabView };
constexpr int kSurfaceVariants = 5;
// Without shine (the cheapest settings) a dry Standard surface is drawn as Diffuse; a wet
// road keeps its glare.
SurfaceVariant surfaceVariant(const SurfaceMaterial& m, bool cabView, bool shine = true);
// A camera's own picture small enough to be one of the cab's (the mirrors' 160x224, the
// navigation screen's 400x240), where shadows and shine would not read; the garage stage,
// the route map and the menu's preview are larger and keep the full look.
constexpr bool cabViewSized(int width, int height) { return width * height <= 120 * 1000; }

// With lamps: the head lights' spots and the point lights are added; the scene without a
// lamp switched on (every day drive) is drawn without them. With shadows: the sun's shadow
// map is looked up (never in the cab view).
std::unique_ptr<ShaderProgram> buildSurfaceProgram(SurfaceVariant variant, bool lamps, bool shadows);
std::unique_ptr<ShaderProgram> buildShadowCasterProgram();

}  // namespace frontend
