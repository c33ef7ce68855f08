#pragma once
// Couples a trailer to the truck: the trailer's joint is joined to the truck's fifth wheel
// ("Static/ConnectPoint" of the truck) and the trailer is set down with its kingpin on it,
// keeping its own heading. Hitching from the cockpit and re-spawning a hitched trailer at
// scene start both use it.
#include "engine/core/gameobject.h"

namespace game {

void CoupleTrailer(engine::GameObject* truck, engine::GameObject* trailer);

}  // namespace game
