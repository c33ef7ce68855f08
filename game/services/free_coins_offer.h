#pragma once
// The free-coins offer in the in-game menu (a child of "UI/SettingsPanel"): a watched channel
// video pays 10000 at once, the Navigation page's balance shows it and the offer's
// confirmation "Bg/Message" comes up.
#include "engine/core/component.h"

namespace game {

class FreeCoinsOffer : public engine::Component {
public:
    static constexpr float Coins = 10000;

    void Coins100();
    void Pay();
};

}  // namespace game
