#include "frontend/game_view/rain_streaks.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/scene.h"
#include "engine/math/mathf.h"
#include "engine/render/quality_settings.h"
#include "frontend/game_view/hash01.h"
#include "packages/rain/rain_controller.h"

namespace frontend {

namespace {

constexpr float kClearAround = 1.5f;  // metres around the camera without drops
constexpr float kWidth = 0.012f, kLength = 0.45f;

// A thin upright prism of three sides without ends: a streak seen from any side with half
// the triangles of a box (its ends are never seen, its fourth side adds nothing).
void buildStreak(engine::Mesh& m) {
    m.Clear();
    for (int i = 0; i < 3; ++i) {
        const float a = 2.0f * engine::Mathf::PI * float(i) / 3.0f;
        const engine::Vector3 out{std::cos(a), 0, std::sin(a)};
        for (float y : {-kLength * 0.5f, kLength * 0.5f}) {
            m.vertices.push_back(out * (kWidth * 0.5f) + engine::Vector3{0, y, 0});
            m.normals.push_back(out);
            m.uv.push_back({float(i) / 3.0f, y > 0 ? 1.0f : 0.0f});
        }
    }
    for (int i = 0; i < 3; ++i) {
        const int a = 2 * i, b = 2 * ((i + 1) % 3);
        const engine::Vector3 mid = (m.vertices[size_t(a)] + m.vertices[size_t(b)]) * 0.5f;
        for (std::array<int, 3> t : {std::array<int, 3>{a, a + 1, b + 1}, std::array<int, 3>{a, b + 1, b}}) {
            // Clockwise seen from outside, as every mesh of the game.
            const engine::Vector3 p = m.vertices[size_t(t[0])], q = m.vertices[size_t(t[1])], r = m.vertices[size_t(t[2])];
            if (engine::Vector3::Dot(engine::Vector3::Cross(q - p, r - p), mid) < 0) std::swap(t[1], t[2]);
            m.triangles.insert(m.triangles.end(), t.begin(), t.end());
        }
    }
    m.RecalculateBounds();
}

}  // namespace

int RainStreaks::mostDrops() {
    return engine::QualitySettings::GetQualityLevel() <= 1 ? kMostDropsLowest : kMostDrops;
}

RainStreaks::RainStreaks() {
    buildStreak(streak_);
    material_.shader = SurfaceShader::Unlit;
    material_.color = {0.78f, 0.82f, 0.88f, 1};
}

void RainStreaks::add(std::vector<SceneObject>& objects, GpuAssets& assets, double time, const SceneComponents& scene) {
    const rain::RainController* rain = nullptr;
    for (auto* r : scene.rain)
        if (r->isRaining()) rain = r;
    if (!rain) return;
    rain::RainParticles p = rain->particles();
    int drops = std::min(p.dropCount, mostDrops());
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
