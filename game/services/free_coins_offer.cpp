/*
 * Starts a channel video and, when its reward runs, pays the coins, refreshes the balance text and
 * brings up the confirmation.
 */
#include "game/services/free_coins_offer.h"

#include "engine/app/debug.h"
#include "engine/core/registry.h"
#include "engine/ui/text.h"
#include "game/cockpit/scene_paths.h"
#include "game/persistence/prefs.h"
#include "game/persistence/ts_tools.h"
#include "game/services/channel_video.h"

namespace game {

void FreeCoinsOffer::Coins100() {
    // The reward can run after this object is gone; the handle then tests false and nothing is
    // paid.
    engine::Handle<FreeCoinsOffer> self(this);
    PlayChannelVideo([self] {
        if (self) self->Pay();
    });
}

void FreeCoinsOffer::Pay() {
    // Credited before the display is touched, so a missing menu or label affects only what is
    // shown.
    Prefs::Money += Coins;
    if (engine::Transform* menu = transform()->parent()) {
        if (auto* balance = ComponentAt<engine::Text>(menu->gameObject(), "Navigation/Panel/Profile/Panel/Balance"))
            balance->text = TsTools::MoneyStr(Prefs::Money);
        else
            engine::Debug::LogWarning("{}: no Navigation/Panel/Profile/Panel/Balance to show the new balance",
                                      gameObject()->path());
    }
    SetActiveAt(gameObject(), "Bg/Message", true);
}

LH_REGISTER_COMPONENT(FreeCoinsOffer, t) {
    t.method("Coins100", &FreeCoinsOffer::Coins100);
}

}  // namespace game
