#pragma once
// Dresses a truck model with the player's stored paint and decoration items for that
// model: the body and cab paint ("Truck/Colors/" + colour in the detail slot; "Grey" or an
// unknown colour is the plain material) and the middle, bottom and top items, each slot
// emptied first and item 0 meaning none. It writes nothing to the save.
#include <string>

#include "engine/core/gameobject.h"

namespace game {

void DressTruck(engine::GameObject* truck, const std::string& model);

}  // namespace game
