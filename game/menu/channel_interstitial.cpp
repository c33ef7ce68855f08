/*
 * Asks the ad manager for the interstitial and logs a failed host call.
 */
#include "game/menu/channel_interstitial.h"

#include "engine/app/debug.h"
#include "game/online/ad_manager.h"
#include "packages/hostbridge/host_bridge.h"

namespace game {

void ShowYuanSheng() {
    try {
        AdManager::instance()->ShowYuanSheng(true);
    } catch (const hostbridge::HostCallError& e) {
        // Other kinds of exception still reach the caller.
        engine::Debug::LogWarning("The menu's interstitial is not shown: {}", e.what());
    }
}

}  // namespace game
