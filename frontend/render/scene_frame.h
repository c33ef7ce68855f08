#pragma once
// What the renderer needs to draw one camera's view of the world: filled each frame from
// the scene's cameras, renderers, materials, lights and render settings.
#include <vector>

#include "engine/math/color.h"
#include "engine/math/matrix.h"

namespace frontend {

struct GpuMesh;
class Texture;

// The three surface programs: full lighting with specular and detail paint, plain
// Lambert for cheap materials, and colour-only.
enum class SurfaceShader { Standard, Diffuse, Unlit };

struct SurfaceMaterial {
    SurfaceShader shader = SurfaceShader::Standard;
    engine::Color color = engine::Color::white();
    const Texture* mainTexture = nullptr;  // none: white
    engine::Vector2 mainTiling{1, 1};
    engine::Vector2 mainOffset{0, 0};
    engine::Color emission = engine::Color::black();
    engine::Color selfIllumination = engine::Color::black();  // a glow of the surface's own colour
    bool specularHighlights = true;  // Standard only
    engine::Color specularColor{0.2f, 0.2f, 0.2f, 1};
    float smoothness = 0.5f;
    const Texture* detailTexture = nullptr;  // Standard only: multiplied in at double strength
    engine::Vector2 detailTiling{1, 1};
    engine::Vector2 detailOffset{0, 0};
    // Standard only. How wet the surface looks: "_GlossMapScale" above its dry 0.7 darkens
    // the paint and shows the sun and the sky on the water film; "_OcclusionStrength" below
    // its dry 0.5 lets more of the sky show. Negative: the material has none, left as it is.
    float gloss = -1;
    float occlusion = -1;
    bool transparent = false;  // blended, drawn after the opaque surfaces, far to near
};

struct DrawItem {
    const GpuMesh* mesh = nullptr;
    const SurfaceMaterial* material = nullptr;
    engine::Matrix4x4 model;
    bool castShadows = true;
    int subMesh = 0;  // which of the mesh's sub-meshes: the part this material paints
};

// Sky: the colour is the horizon's; a gradient with clouds is painted behind the world.
enum class ClearMode { Color, Sky, DepthOnly, Nothing };

struct CameraView {
    engine::Matrix4x4 view;        // world to camera (camera looks along +z)
    engine::Matrix4x4 projection;  // engine::Matrix4x4::Perspective
    engine::Vector3 position;
    engine::Vector3 forward{0, 0, 1};
    ClearMode clear = ClearMode::Color;
    engine::Color background{0.5f, 0.6f, 0.75f, 1};
    // Pixels high the picture shows at where it is seen (a small mirror in the distance);
    // objects too small to show at that size are left out. 0: the target's own height.
    int detailHeight = 0;
};
// A camera at a position and rotation with a vertical field of view in degrees.
CameraView cameraView(engine::Vector3 position, engine::Quaternion rotation, float fieldOfView, float aspect,
                      float nearClip, float farClip);

struct SunLight {
    bool enabled = true;
    engine::Vector3 direction{0.3f, -1, 0.4f};  // the way the light travels
    engine::Color color = engine::Color::white();
    float intensity = 1;
    bool shadows = true;  // hard shadows
    float shadowStrength = 1;
};

struct LinearFog {
    bool enabled = false;
    engine::Color color{0.6f, 0.65f, 0.7f, 1};
    float start = 0;
    float end = 300;
};

// A cone of light from a lamp: the trucks' head-light beams.
struct SpotLight {
    engine::Vector3 position;
    engine::Vector3 direction{0, 0, 1};  // the way the light travels
    float halfAngle = 35;                // degrees from the axis to the edge of the cone
    float range = 50;                    // metres; the light fades out towards it
    engine::Color color{1.0f, 0.93f, 0.8f, 1};  // a halogen's warm white
    float intensity = 1.4f;
};

// A lamp shining all round, fading out towards its range: the lightning's flash.
struct PointLight {
    engine::Vector3 position;
    float range = 10;  // metres
    engine::Color color = engine::Color::white();
    float intensity = 1;
};

struct SceneLighting {
    static constexpr std::size_t MaxSpots = 4;
    static constexpr std::size_t MaxPoints = 4;
    SunLight sun;
    std::vector<SpotLight> spots;    // the nearest MaxSpots are drawn
    std::vector<PointLight> points;  // the nearest MaxPoints are drawn
    engine::Color ambient{0.35f, 0.38f, 0.42f, 1};
    float ambientBoost = 1;         // multiplies the ambient colour
    float reflectionIntensity = 1;  // sky reflection on smooth Standard surfaces
    LinearFog fog;
    float shadowDistance = 80;  // metres ahead of the camera that get shadows
    bool skyClouds = true;      // clouds in the painted sky; off in the cheapest settings
    bool shine = true;          // specular highlights of dry Standard surfaces; off there too
    int shadowResolution = 2048;
};

struct SceneFrame {
    CameraView camera;
    SceneLighting lighting;
    std::vector<DrawItem> items;
};

}  // namespace frontend
