#pragma once
// The demo's world: ground, a curving road, a truck and rows of lit boxes beside the road
// (buildings, crates, a few glowing lamps), seen by a camera that drives along.
#include <array>
#include <memory>
#include <vector>

#include "engine/render/mesh.h"
#include "frontend/gl/mesh_cache.h"
#include "frontend/gl/texture.h"
#include "frontend/render/scene_frame.h"

namespace demo {

class DemoWorld {
public:
    explicit DemoWorld(int boxCount);
    frontend::SceneFrame frame(float time, float aspect) const;

private:
    enum MeshId : frontend::MeshKey { kBox = 1, kGround, kRoad };
    engine::Mesh box_, ground_, road_;
    frontend::MeshCache meshes_;
    std::unique_ptr<frontend::Texture> asphalt_, grass_, paint_;
    // Stable addresses: draw items point at them.
    std::array<frontend::SurfaceMaterial, 10> materials_;
    std::vector<frontend::DrawItem> statics_;
};

}  // namespace demo
