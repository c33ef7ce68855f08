/*
 * Builds a fixed roadside scene once and then describes a frame of it for any given time. The
 * constructor makes textures, materials and meshes, and fills a list of static draw items that
 * point at them. Each frame copies that list, adds the truck's parts and places the camera behind
 * the truck. The textures and meshes go to the GPU, so a GL context must exist first.
 */
#include "frontend/demo/demo_world.h"

#include <cmath>

#include "engine/math/random.h"
#include "engine/render/primitives.h"
#include "frontend/demo/demo_textures.h"

namespace demo {

using engine::Color;
using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;
using frontend::SurfaceMaterial;
using frontend::SurfaceShader;

namespace {

// Indices into materials_, whose size of ten must match the number of entries here.
enum Material { kGroundMat, kRoadMat, kCab, kTrailer, kWall1, kWall2, kWall3, kCrate, kLamp, kGlass };
constexpr float kRoadLength = 900;

// The road's centre line at distance z along it.
Vector3 roadCentre(float z) { return {28.0f * std::sin(z / 90.0f), 0.02f, z}; }

// Heading from the chord over the next unit of z, flattened so that the truck only turns and never
// pitches.
Quaternion alongRoad(float z) {
    Vector3 d = roadCentre(z + 1) - roadCentre(z);
    return Quaternion::LookRotation(Vector3{d.x, 0, d.z}.normalized());
}

}  // namespace

DemoWorld::DemoWorld(int boxCount) {
    // Seeded before the textures, because their grain draws from the same generator as the boxes.
    // The same boxCount thus gives the same world, and an added or moved draw changes everything
    // drawn after it.
    engine::Random::InitState(7);
    asphalt_ = asphaltTexture();
    grass_ = grassTexture();
    paint_ = stripePaintTexture();

    auto& m = materials_;
    m[kGroundMat] = {.shader = SurfaceShader::Diffuse, .mainTexture = grass_.get(), .mainTiling = {240, 240}};
    m[kRoadMat] = {.shader = SurfaceShader::Standard, .mainTexture = asphalt_.get(), .smoothness = 0.3f};
    m[kCab] = {.color = {0.75f, 0.1f, 0.08f, 1}, .smoothness = 0.8f, .detailTexture = paint_.get()};
    m[kTrailer] = {.color = {0.92f, 0.92f, 0.9f, 1}, .smoothness = 0.6f};
    m[kWall1] = {.shader = SurfaceShader::Diffuse, .color = {0.8f, 0.72f, 0.6f, 1}};
    m[kWall2] = {.color = {0.55f, 0.6f, 0.7f, 1}, .smoothness = 0.4f};
    m[kWall3] = {.shader = SurfaceShader::Diffuse, .color = {0.7f, 0.45f, 0.35f, 1}};
    m[kCrate] = {.color = {0.3f, 0.5f, 0.35f, 1}, .specularHighlights = false};
    m[kLamp] = {.shader = SurfaceShader::Unlit, .color = {2.5f, 2.2f, 1.4f, 1}};
    m[kGlass] = {.color = {0.5f, 0.7f, 0.9f, 0.35f}, .smoothness = 0.9f, .transparent = true};

    engine::BuildBox(box_, Vector3::one());
    engine::BuildPlane(ground_, {2400, 0, 2400});
    std::vector<Vector3> centre;
    for (float z = -40; z <= kRoadLength; z += 4) centre.push_back(roadCentre(z));
    engine::BuildRoad(road_, centre, 9);
    const frontend::GpuMesh* box = &meshes_.upload(kBox, 1, box_);
    const frontend::GpuMesh* ground = &meshes_.upload(kGround, 1, ground_);
    const frontend::GpuMesh* road = &meshes_.upload(kRoad, 1, road_);
    statics_.push_back({ground, &m[kGroundMat], Matrix4x4::TRS({0, 0, 400}, {}, Vector3::one()), false});
    statics_.push_back({road, &m[kRoadMat], Matrix4x4::identity(), false});

    const Material walls[] = {kWall1, kWall2, kWall3, kCrate};
    for (int i = 0; i < boxCount; ++i) {
        float side = i % 2 ? 1.0f : -1.0f;
        // Boxes come in pairs, one on either side at the same z. With 400 boxes the pairs stand
        // 900 / 201, about 4.5 units, apart; the + 1 also avoids dividing by zero for a single
        // box.
        float z = float(i / 2) * (kRoadLength / float(boxCount / 2 + 1));
        Vector3 size{engine::Random::Range(3.0f, 8.0f), engine::Random::Range(2.0f, 14.0f),
                     engine::Random::Range(3.0f, 8.0f)};
        // As 23 is odd, lamps switch sides: box 0 is on the negative side, 23 on the positive, 46
        // on the negative again.
        bool lamp = i % 23 == 0;
        if (lamp) size = {0.5f, 0.5f, 0.5f};
        float offset = lamp ? 6.5f : engine::Random::Range(11.0f, 40.0f);
        // Half the height rests a box on the ground; a lamp is raised 5 more, so its centre is at
        // 0.02 + 0.25 + 5 = 5.27.
        Vector3 at = roadCentre(z) + Vector3{side * offset, size.y * 0.5f + (lamp ? 5.0f : 0.0f), 0};
        Quaternion turn = Quaternion::Euler(0, engine::Random::Range(-20.0f, 20.0f), 0);
        const SurfaceMaterial* mat = lamp ? &m[kLamp] : &m[walls[engine::Random::Range(0, 4)]];
        statics_.push_back({box, mat, Matrix4x4::TRS(at, turn, size), !lamp});
    }
}

frontend::SceneFrame DemoWorld::frame(float time, float aspect) const {
    frontend::SceneFrame f;
    // Starts at z = 20 and moves 14 units a second, so the position follows from time alone and no
    // state is kept between frames.
    float truckZ = 20 + time * 14.0f;
    Quaternion truckTurn = alongRoad(truckZ);
    Vector3 truckAt = roadCentre(truckZ);
    // Offsets are in the truck's own axes, so the camera swings round with it in bends: 27 behind,
    // looking at a point 30 ahead.
    Vector3 camAt = truckAt + truckTurn * Vector3{-4.0f, 7.5f, -27.0f};
    Quaternion camTurn = Quaternion::LookRotation((truckAt + truckTurn * Vector3{0, 2, 30} - camAt).normalized());
    f.camera = frontend::cameraView(camAt, camTurn, 60, aspect, 0.3f, 1000);
    f.camera.background = {0.62f, 0.74f, 0.88f, 1};
    f.lighting.sun.direction = Vector3{0.45f, -0.75f, 0.5f}.normalized();
    f.lighting.sun.color = {1.0f, 0.96f, 0.88f, 1};
    f.lighting.sun.intensity = 1.05f;
    // Fog takes the background colour so that distant ground blends into the sky.
    f.lighting.fog = {true, f.camera.background, 60, 650};

    // The copied items still point into this object's materials and meshes, so a frame must not
    // outlive the world.
    f.items = statics_;
    const frontend::GpuMesh* box = meshes_.find(kBox);
    auto part = [&](Vector3 local, Vector3 size, Material mat) {
        f.items.push_back({box, &materials_[mat], Matrix4x4::TRS(truckAt + truckTurn * local, truckTurn, size), true});
    };
    part({0, 1.9f, 2.2f}, {2.5f, 2.6f, 2.2f}, kCab);
    // The cab's front is at 2.2 + 1.1 = 3.3 and the pane's back at 3.305, which keeps the two
    // surfaces from coinciding.
    part({0, 2.6f, 3.33f}, {2.2f, 1.0f, 0.05f}, kGlass);
    part({0, 0.8f, 0.5f}, {2.3f, 0.5f, 7.0f}, kCrate);
    part({0, 2.4f, -5.0f}, {2.5f, 2.9f, 12.0f}, kTrailer);
    return f;
}

}  // namespace demo
