#pragma once
// The components of the live scenes that drawing a frame reads, found in one walk over the
// objects instead of one search of every object per kind: a search tests each component
// with a dynamic cast, and the driving scene has thousands of objects. Which kinds a
// component is of is worked out once per C++ type. The lists keep the scenes' order, as
// the engine's searches do, and skip what is being destroyed.
#include <vector>

namespace engine {
class Camera;
class Light;
class MeshRenderer;
class Projector;
}  // namespace engine
namespace rain {
class RainController;
}
namespace sky {
class SkyController;
}
namespace ads {
class VideoOverlay;
}
namespace hostbridge {
class InterstitialCard;
class ServicePage;
}  // namespace hostbridge

namespace frontend {

struct SceneComponents {
    // On active objects, enabled or not.
    std::vector<engine::MeshRenderer*> meshRenderers;
    std::vector<engine::Camera*> cameras;
    std::vector<engine::Light*> lights;
    std::vector<engine::Projector*> projectors;
    std::vector<rain::RainController*> rain;
    sky::SkyController* sky = nullptr;  // the first
    // The platform's overlays, on inactive objects too: the first of each.
    ads::VideoOverlay* video = nullptr;
    hostbridge::InterstitialCard* card = nullptr;
    hostbridge::ServicePage* page = nullptr;

    static SceneComponents Gather();
};

}  // namespace frontend
