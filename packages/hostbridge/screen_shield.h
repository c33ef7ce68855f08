#pragma once
// The host's pages and cards are modal, as on a phone: while one is up, an invisible
// screen-wide layer above the game's UI takes every touch and click, so nothing under it is
// pressed. The front-end draws the page itself and answers its close button.
#include "engine/core/component.h"

namespace hostbridge {

// Raises or lowers the shield on the overlay's own object.
void SetScreenShield(engine::Component& overlay, bool up);

}  // namespace hostbridge
