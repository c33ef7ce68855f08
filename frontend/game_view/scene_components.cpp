#include "frontend/game_view/scene_components.h"

#include <array>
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
    // of thousands of components a frame made that a measurable share of the frame. A small
    // table in front of the map answers most lookups with one compare.
    struct Slot {
        const std::type_info* type = nullptr;
        std::uint32_t kinds = 0;
    };
    static std::array<Slot, 128> recent;
    static std::unordered_map<const std::type_info*, std::uint32_t> known;
    const std::type_info* type = &typeid(*c);
    Slot& slot = recent[(reinterpret_cast<std::uintptr_t>(type) >> 3) % recent.size()];
    if (slot.type == type) return slot.kinds;
    auto [it, added] = known.try_emplace(type, 0);
    if (added) it->second = castKinds(c);
    slot = {type, it->second};
    return slot.kinds;
}

// The first overlays on inactive objects, which are most of the scene (the cities out of
// reach) and hold nothing else a frame needs: looked for again only when some object's
// activity or set of components changed, so a frame reads those objects but not their
// components. Weak handles: what was found and then destroyed reads as gone.
struct InactiveOverlays {
    std::uint64_t signature = 0;
    bool known = false;
    struct First {
        engine::Handle<engine::Component> component;
        bool found = false;
        std::size_t at = 0;  // the object's place in the walk
    } video, card, page;
    bool stillHeld() const {
        for (const First* f : {&video, &card, &page})
            if (f->found && (!f->component || f->component->destroyRequested())) return false;
        return true;
    }
};

std::uint64_t mix(std::uint64_t h, std::uint64_t v) { return (h ^ v) * 0x100000001b3ull + (h >> 29); }
std::uint64_t mix(std::uint64_t h, const void* p) { return mix(h, std::uint64_t(reinterpret_cast<std::uintptr_t>(p))); }

template <class T>
void keepFirst(T*& slot, std::size_t& slotAt, engine::Component* c, std::size_t at) {
    if (!slot || at < slotAt) slot = static_cast<T*>(c), slotAt = at;
}

// Calls f(object, its place) for each object of the live scenes not being destroyed.
template <class F>
void forEachObject(const engine::Runtime& rt, bool skipDying, F&& f) {
    std::size_t at = 0;
    for (const auto& scene : rt.scenes()) {
        if (!scene->live()) continue;
        for (const auto& g : scene->objects()) {
            const std::size_t place = at++;
            if (skipDying && g->beingDestroyed()) continue;
            f(*g, place);
        }
    }
}

}  // namespace

SceneComponents SceneComponents::Gather() {
    SceneComponents out;
    engine::Runtime* rt = engine::Runtime::current();
    if (!rt) return out;
    static InactiveOverlays inactive;
    const bool skipDying = rt->hasPendingDestroy();
    std::size_t videoAt = 0, cardAt = 0, pageAt = 0;
    std::uint64_t signature = mix(0xcbf29ce484222325ull, rt);
    forEachObject(*rt, skipDying, [&](engine::GameObject& g, std::size_t place) {
        const bool active = g.activeInHierarchy();
        const auto& components = g.components();
        signature = mix(mix(signature, &g), place * 2 + (active ? 1 : 0));
        if (!active) {
            for (const auto& owned : components) signature = mix(signature, owned.get());
            return;
        }
        for (const auto& owned : components) {
            engine::Component* c = owned.get();
            if (c->destroyRequested()) continue;
            const std::uint32_t k = kindsOf(c);
            if (!k) continue;
            if (k & kVideo) keepFirst(out.video, videoAt, c, place);
            if (k & kCard) keepFirst(out.card, cardAt, c, place);
            if (k & kPage) keepFirst(out.page, pageAt, c, place);
            if (k & kMeshRenderer) out.meshRenderers.push_back(static_cast<engine::MeshRenderer*>(c));
            if (k & kCamera) out.cameras.push_back(static_cast<engine::Camera*>(c));
            if (k & kLight) out.lights.push_back(static_cast<engine::Light*>(c));
            if (k & kProjector) out.projectors.push_back(static_cast<engine::Projector*>(c));
            if (k & kRain) out.rain.push_back(static_cast<rain::RainController*>(c));
            if (k & kSky && !out.sky) out.sky = static_cast<sky::SkyController*>(c);
        }
    });
    if (!inactive.known || inactive.signature != signature || !inactive.stillHeld()) {
        inactive = {};
        inactive.known = true;
        inactive.signature = signature;
        forEachObject(*rt, skipDying, [&](engine::GameObject& g, std::size_t place) {
            if (g.activeInHierarchy()) return;
            for (const auto& owned : g.components()) {
                engine::Component* c = owned.get();
                if (c->destroyRequested()) continue;
                const std::uint32_t k = kindsOf(c);
                for (auto [kind, first] : {std::pair{kVideo, &inactive.video}, std::pair{kCard, &inactive.card},
                                           std::pair{kPage, &inactive.page}})
                    if (k & kind && !first->found) *first = {c, true, place};
            }
        });
    }
    if (inactive.video.found) keepFirst(out.video, videoAt, inactive.video.component.get(), inactive.video.at);
    if (inactive.card.found) keepFirst(out.card, cardAt, inactive.card.component.get(), inactive.card.at);
    if (inactive.page.found) keepFirst(out.page, pageAt, inactive.page.component.get(), inactive.page.at);
    return out;
}

}  // namespace frontend
