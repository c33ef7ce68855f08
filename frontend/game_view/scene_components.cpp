#include "frontend/game_view/scene_components.h"

#include <cstdint>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/gameobject.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/projector.h"
#include "engine/render/renderer.h"
#include "packages/ads/video_overlay.h"
#include "packages/hostbridge/interstitial_card.h"
#include "packages/hostbridge/service_page.h"
#include "packages/rain/rain_controller.h"
#include "packages/sky/sky_controller.h"

namespace frontend {

namespace {

enum Kind : std::uint32_t {
    kMeshRenderer = 1 << 0,
    kCamera = 1 << 1,
    kLight = 1 << 2,
    kProjector = 1 << 3,
    kRain = 1 << 4,
    kSky = 1 << 5,
    kVideo = 1 << 6,
    kCard = 1 << 7,
    kPage = 1 << 8,
    kOverlays = kVideo | kCard | kPage,
};

std::uint32_t castKinds(engine::Component* c) {
    std::uint32_t k = 0;
    if (dynamic_cast<engine::MeshRenderer*>(c)) k |= kMeshRenderer;
    if (dynamic_cast<engine::Camera*>(c)) k |= kCamera;
    if (dynamic_cast<engine::Light*>(c)) k |= kLight;
    if (dynamic_cast<engine::Projector*>(c)) k |= kProjector;
    if (dynamic_cast<rain::RainController*>(c)) k |= kRain;
    if (dynamic_cast<sky::SkyController*>(c)) k |= kSky;
    if (dynamic_cast<ads::VideoOverlay*>(c)) k |= kVideo;
    if (dynamic_cast<hostbridge::InterstitialCard*>(c)) k |= kCard;
    if (dynamic_cast<hostbridge::ServicePage*>(c)) k |= kPage;
    return k;
}

std::uint32_t kindsOf(engine::Component* c) {
    // A type's kinds never change: the casts are made for its first component only. Keyed
    // by the type's record, not std::type_index, whose hash reads the whole type name: tens
    // of thousands of components a frame made that a measurable share of the frame.
    static std::unordered_map<const std::type_info*, std::uint32_t> known;
    static const std::type_info* lastType = nullptr;
    static std::uint32_t lastKinds = 0;
    const std::type_info* type = &typeid(*c);
    if (type == lastType) return lastKinds;  // objects often repeat one make-up
    auto [it, added] = known.try_emplace(type, 0);
    if (added) it->second = castKinds(c);
    lastType = type;
    lastKinds = it->second;
    return lastKinds;
}

template <class T>
void keepFirst(T*& slot, engine::Component* c) {
    if (!slot) slot = static_cast<T*>(c);
}

}  // namespace

SceneComponents SceneComponents::Gather() {
    SceneComponents out;
    engine::Runtime* rt = engine::Runtime::current();
    if (!rt) return out;
    const bool skipDying = rt->hasPendingDestroy();
    for (const auto& scene : rt->scenes()) {
        if (!scene->live()) continue;
        for (const auto& g : scene->objects()) {
            if (skipDying && g->beingDestroyed()) continue;
            const bool active = g->activeInHierarchy();
            for (const auto& owned : g->components()) {
                engine::Component* c = owned.get();
                if (c->destroyRequested()) continue;
                const std::uint32_t k = kindsOf(c);
                if (!k || (!active && !(k & kOverlays))) continue;
                if (k & kVideo) keepFirst(out.video, c);
                if (k & kCard) keepFirst(out.card, c);
                if (k & kPage) keepFirst(out.page, c);
                if (!active) continue;
                if (k & kMeshRenderer) out.meshRenderers.push_back(static_cast<engine::MeshRenderer*>(c));
                if (k & kCamera) out.cameras.push_back(static_cast<engine::Camera*>(c));
                if (k & kLight) out.lights.push_back(static_cast<engine::Light*>(c));
                if (k & kProjector) out.projectors.push_back(static_cast<engine::Projector*>(c));
                if (k & kRain) out.rain.push_back(static_cast<rain::RainController*>(c));
                if (k & kSky) keepFirst(out.sky, c);
            }
        }
    }
    return out;
}

}  // namespace frontend
