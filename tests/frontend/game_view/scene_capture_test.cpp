// What the renderer is handed from the engine's scene: the camera's layers, the sun with
// its shadows as the quality level allows, the fog, and the shader programs by name.
#include <gtest/gtest.h>

#include "engine/core/gameobject.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/quality_settings.h"
#include "engine/render/render_settings.h"
#include "engine/render/shader.h"
#include "frontend/game_view/scene_capture.h"
#include "tests/support/fixture.h"

namespace {

using namespace frontend;

// Builds small scenes in code and checks the plain data captured from them, without drawing
// anything. cameraFrame turns a camera, a list of objects and the lighting into the items and
// background of one frame, while sceneLighting reads the sun and the fog from the engine's current
// state. Most tests change one setting and capture again, so a difference in the result comes from
// that setting. The last test needs no scene and checks the mapping from shader names to programs.
class SceneCapture : public testing_support::EngineTest {};

TEST_F(SceneCapture, CameraTakesOnlyTheLayersOfItsCullingMask) {
    auto* camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
    std::vector<SceneObject> objects(3);
    objects[0].layer = 0;
    objects[1].layer = 5;
    objects[2].layer = 31;
    EXPECT_EQ(cameraFrame(*camera, 16.0f / 9, objects, {}).items.size(), 3u);
    // Bits 0 and 31 are set, so the object on layer 5 drops out and two of three remain. Bit 31 is
    // shifted as unsigned because it is the sign bit of an int.
    camera->cullingMask = (1 << 0) | int(1u << 31);
    EXPECT_EQ(cameraFrame(*camera, 16.0f / 9, objects, {}).items.size(), 2u);
    camera->cullingMask = 0;
    EXPECT_TRUE(cameraFrame(*camera, 16.0f / 9, objects, {}).items.empty());
}

TEST_F(SceneCapture, ReplacementShaderDrawsTheObjectsOfItsTagWithItsProgram) {
    auto* camera = engine::GameObject::Create("Navigation")->AddComponent<engine::Camera>();
    SurfaceMaterial lit, glass;
    glass.transparent = true;
    std::vector<SceneObject> objects(2);
    objects[0].item.material = &lit;
    objects[0].shader = engine::Shader::Find("Standard");
    objects[1].item.material = &glass;
    objects[1].shader = engine::Shader::Find("Unlit/Transparent");
    // Holds the materials made for the replacement, so it must stay alive and unchanged while the
    // items of a frame that used it are read.
    ReplacedMaterials replaced;

    // With a tag given, an object is drawn only if its own shader has the same value for that tag
    // as the replacement, which leaves the glass out.
    camera->SetReplacementShader(engine::Shader::Find("Unlit/Color"), "RenderType");
    SceneFrame f = cameraFrame(*camera, 1, objects, {}, &replaced);
    ASSERT_EQ(f.items.size(), 1u);  // only the opaque object, as the replacement is opaque
    EXPECT_EQ(f.items[0].material->shader, SurfaceShader::Unlit);
    EXPECT_EQ(lit.shader, SurfaceShader::Standard) << "the object's own material is left alone";

    // An empty tag filters nothing, so both objects are drawn with the new program and the glass
    // stays transparent.
    camera->SetReplacementShader(engine::Shader::Find("Mobile/Diffuse"), "");
    // This ends the use of the previous frame's items; f is captured afresh before it is read
    // again.
    replaced.clear();
    f = cameraFrame(*camera, 1, objects, {}, &replaced);
    ASSERT_EQ(f.items.size(), 2u);
    EXPECT_EQ(f.items[1].material->shader, SurfaceShader::Diffuse);
    EXPECT_TRUE(f.items[1].material->transparent);

    // After the reset the item points at the object's own material again, even though a
    // replacement store is still passed in.
    camera->ResetReplacementShader();
    EXPECT_EQ(cameraFrame(*camera, 1, objects, {}, &replaced).items[0].material, &lit);
}

TEST_F(SceneCapture, ClearFlagsPickTheBackground) {
    auto* camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
    SceneLighting lighting;
    lighting.fog.color = {0.1f, 0.2f, 0.3f, 1};
    camera->clearFlags = engine::CameraClearFlags::Skybox;
    EXPECT_EQ(cameraFrame(*camera, 1, {}, lighting).camera.background.g, 0.2f);  // the horizon is the fog
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = {1, 0, 0, 1};
    EXPECT_EQ(cameraFrame(*camera, 1, {}, lighting).camera.background.r, 1.0f);
    camera->clearFlags = engine::CameraClearFlags::Depth;
    EXPECT_EQ(cameraFrame(*camera, 1, {}, lighting).camera.clear, ClearMode::DepthOnly);
}

TEST_F(SceneCapture, SunShadowsFollowTheLightAndTheQualityLevel) {
    auto* sunObject = engine::GameObject::Create("Sun");
    // A light shines along its forward axis, and 90 degrees about x turns (0, 0, 1) into (0, -1,
    // 0).
    sunObject->transform()->setEulerAngles({90, 0, 0});  // straight down
    auto* sun = sunObject->AddComponent<engine::Light>();
    sun->type = engine::LightType::Directional;
    sun->intensity = 0.7f;
    sun->shadows = engine::LightShadows::Hard;
    engine::RenderSettings::setFog(true);
    engine::RenderSettings::setFogEndDistance(420);

    SceneLighting l = sceneLighting();
    ASSERT_TRUE(l.sun.enabled);
    EXPECT_NEAR(l.sun.direction.y, -1, 1e-4f);
    EXPECT_EQ(l.sun.intensity, 0.7f);
    EXPECT_TRUE(l.sun.shadows);
    EXPECT_TRUE(l.fog.enabled);
    EXPECT_EQ(l.fog.end, 420);

    // The light still asks for hard shadows here, so the quality setting alone must be able to
    // switch them off.
    engine::QualitySettings::setShadows(engine::ShadowQuality::Disable);
    EXPECT_FALSE(sceneLighting().sun.shadows);
    // Shadows are allowed again first, so that the next result depends on the light's own setting.
    engine::QualitySettings::setShadows(engine::ShadowQuality::All);
    sun->shadows = engine::LightShadows::None;
    EXPECT_FALSE(sceneLighting().sun.shadows);
    sun->setEnabled(false);
    EXPECT_FALSE(sceneLighting().sun.enabled);
}

TEST(SurfaceShaders, ShaderNamesMapToThreePrograms) {
    // The prefix alone does not decide: of the legacy shaders Specular maps to Standard and
    // Diffuse to Diffuse, and the mobile ones spread over Diffuse and Unlit. The last row is a
    // name without a program of its own, which falls back to Standard.
    const std::pair<const char*, SurfaceShader> cases[] = {
        {"Standard", SurfaceShader::Standard},
        {"Standard (Specular setup)", SurfaceShader::Standard},
        {"Legacy Shaders/Specular", SurfaceShader::Standard},
        {"Mobile/Diffuse", SurfaceShader::Diffuse},
        {"Mobile/Bumped Diffuse", SurfaceShader::Diffuse},
        {"Legacy Shaders/Diffuse", SurfaceShader::Diffuse},
        {"Mobile/Unlit (Supports Lightmap)", SurfaceShader::Unlit},
        {"Unlit/Color", SurfaceShader::Unlit},
        {"Mobile/Particles/Additive", SurfaceShader::Unlit},
        {"UI/Default", SurfaceShader::Unlit},
        {"Sprites/Default", SurfaceShader::Unlit},
        {"Custom/Whatever", SurfaceShader::Standard},
    };
    for (const auto& [name, shader] : cases) EXPECT_EQ(surfaceShaderFor(name), shader) << name;
}

}  // namespace
