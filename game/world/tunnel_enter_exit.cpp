/*
 * Keeps a list of the truck's colliders in the volume: the first one in stops the rain, and an
 * exit that leaves the list empty starts it again. For a cab and a chassis the size goes 1, 2, 1,
 * 0, and the rain returns only at 0.
 */
#include "game/world/tunnel_enter_exit.h"

#include <algorithm>

#include "engine/app/debug.h"
#include "engine/core/registry.h"
#include "engine/physics/collider.h"
#include "game/cockpit/scene_paths.h"
#include "packages/rain/rain_controller.h"

namespace game {

namespace {
void setRain(bool on) {
    auto* rain = ComponentAt<rain::RainController>(SceneObject("Assets"), "Rain");
    if (!rain) {
        engine::Debug::LogWarning("Tunnel: no rain controller on \"Assets/Rain\" to switch");
        return;
    }
    rain->setEnabled(on);
}

bool isTruck(engine::Collider* c) { return c && c->gameObject()->tag() == "Player"; }
}  // namespace

void TunnelEnterExit::OnTriggerEnter(engine::Collider* other) {
    if (!isTruck(other)) return;
    std::erase_if(inside_, [](const engine::Handle<engine::Collider>& c) { return !c; });
    // A second entry for the same collider would outlast the single erase on exit and keep the
    // rain off.
    if (std::find(inside_.begin(), inside_.end(), other) != inside_.end()) return;
    inside_.emplace_back(other);
    if (inside_.size() == 1) setRain(false);
}

void TunnelEnterExit::OnTriggerExit(engine::Collider* other) {
    if (!isTruck(other)) return;
    auto it = std::find(inside_.begin(), inside_.end(), other);
    if (it != inside_.end()) inside_.erase(it);
    // Destroyed colliders are dropped before the test, or their dead handles would keep the list
    // from emptying.
    std::erase_if(inside_, [](const engine::Handle<engine::Collider>& c) { return !c; });
    if (inside_.empty()) setRain(true);
}

LH_REGISTER_COMPONENT(TunnelEnterExit, t) {}

}  // namespace game
