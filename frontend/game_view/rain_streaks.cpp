#include "frontend/game_view/rain_streaks.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene.h"
#include "engine/render/primitives.h"
#include "frontend/game_view/hash01.h"
#include "packages/rain/rain_controller.h"

namespace frontend {

namespace {

constexpr float kClearAround = 1.5f;  // metres around the camera without drops

}  // namespace

RainStreaks::RainStreaks() {
    engine::BuildBox(streak_, {0.012f, 0.45f, 0.012f});
    material_.shader = SurfaceShader::Unlit;
    material_.color = {0.78f, 0.82f, 0.88f, 1};
}

void RainStreaks::add(std::vector<SceneObject>& objects, GpuAssets& assets, double time, const SceneComponents& scene) {
    const rain::RainController* rain = nullptr;
    for (auto* r : scene.rain)
        if (r->isRaining()) rain = r;
    if (!rain) return;
    rain::RainParticles p = rain->particles();
    int drops = std::min(p.dropCount, kMostDrops);
    if (drops <= 0 || p.fallSpeed <= 0 || p.areaSize.y <= 0) return;
    const GpuMesh* mesh = assets.mesh(streak_);
    if (!mesh) return;
    engine::Vector3 size = p.areaSize, low = p.center - size * 0.5f;
    float fallTime = size.y / p.fallSpeed;
    for (int i = 0; i < drops; ++i) {
        auto n = std::uint32_t(i) * 3u;
        // Each drop starts its fall at its own phase and falls through the box again and again.
        double phase = time / fallTime + hash01(n + 2);
        float height = float(1 - (phase - std::floor(phase)));
        // Places are fixed in the world, so drops do not swim with the camera's turns.
        float x = std::fmod(hash01(n) * size.x - low.x, size.x);
        float z = std::fmod(hash01(n + 1) * size.z - low.z, size.z);
        engine::Vector3 at{low.x + (x < 0 ? x + size.x : x), low.y + height * size.y, low.z + (z < 0 ? z + size.z : z)};
        // A drop right at the lens would cross the whole picture as a bar.
        if (std::abs(at.x - p.center.x) < kClearAround && std::abs(at.z - p.center.z) < kClearAround) continue;
        SceneObject o;
        o.item.mesh = mesh;
        o.item.material = &material_;
        o.item.model = engine::Matrix4x4::TRS(at, engine::Quaternion::identity(), engine::Vector3::one());
        o.item.castShadows = false;
        objects.push_back(o);
    }
}

}  // namespace frontend
