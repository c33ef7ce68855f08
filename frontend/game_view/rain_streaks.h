#pragma once
// The rain package's drops as short falling streaks around the main camera: one thin
// prism drawn instanced at positions that repeat every fall through the rain box, so no
// particle state is kept between frames.
#include <vector>

#include "engine/render/mesh.h"
#include "frontend/game_view/gpu_assets.h"
#include "frontend/game_view/scene_capture.h"

namespace frontend {

class RainStreaks {
public:
    RainStreaks();
    // Appends this moment's drops of the scene's active rain, if it rains.
    void add(std::vector<SceneObject>& objects, GpuAssets& assets, double time, const SceneComponents& scene);
    void add(std::vector<SceneObject>& objects, GpuAssets& assets, double time) {
        add(objects, assets, time, SceneComponents::Gather());
    }

    static constexpr int kMostDrops = 1500;  // enough to read as rain; more costs fill rate
    // The lowest graphics levels (those with a clear sky) draw fewer: still a shower.
    static constexpr int kMostDropsLowest = 800;
    static int mostDrops();

private:
    engine::Mesh streak_;
    SurfaceMaterial material_;
};

}  // namespace frontend
