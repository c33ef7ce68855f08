#pragma once
// The vehicle controller of the truck the player drives: the first one that takes player
// control and has no AI driver, else the first in the scene (null when there is none).
#include "packages/vehicle/car_controller.h"

namespace game {

vehicle::CarController* PlayerTruck();

}  // namespace game
