#pragma once
// Brings the current job's trailer ("Trailer/" + the job's trailer) into the scene under
// "Truck": hitched behind the truck as the save left it, or waiting at the start city's
// depot with the guide arrow pointing to it. Fills the dashboard's current-job line.
// A missing truck, trailer resource, spawn point or delivery area throws
// std::runtime_error and leaves the scene as it was.
#include "engine/core/gameobject.h"

namespace game {

// rememberPosition: the saved trailer heading is used for a hitched trailer.
engine::GameObject* SpawnJobTrailer(engine::GameObject* truck, bool rememberPosition);

}  // namespace game
