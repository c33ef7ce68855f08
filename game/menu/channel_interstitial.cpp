#include "game/menu/channel_interstitial.h"

#include <string>

#include "engine/app/debug.h"
#include "engine/core/scene.h"
#include "game/cockpit/scene_calls.h"
#include "packages/buildconfig/build_settings.h"
#include "packages/hostbridge/host_bridge.h"

namespace game {

void ShowYuanSheng() {
    try {
        engine::GameObject* bridge = engine::Scene::Find(std::string(buildconfig::kHostReceiverObject));
        if (engine::Component* ads = ComponentNamed(bridge, "AdManager")) {
            CallMethod(ads, "ShowYuanSheng", true);
            return;
        }
        hostbridge::HostBridge::Instance().CallActivityMethod(std::string(buildconfig::kHostInterstitial));
    } catch (const hostbridge::HostCallError& e) {
        engine::Debug::LogWarning("The menu's interstitial is not shown: {}", e.what());
    }
}

}  // namespace game
