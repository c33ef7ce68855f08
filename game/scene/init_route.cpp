// Route guidance of the driving scene; the route pieces arrive with the route library.
#include "game/scene/init.h"

namespace game {

void Init::SetNavigation(bool, bool) {}

}  // namespace game
