#pragma once
// The in-game menu's pictures: a side view of every truck and trailer model for the
// garage cards and the job rows (drawn from the model descriptions in content/source, so
// a picture shows the model's own shape, length and colour), the route map's city pin
// and destination flag, and the job rows' fitness marks.
#include <filesystem>
#include <vector>

#include "apps/spritegen/cockpit_sprites.h"

namespace spritegen {

// Names: "Truck" + model, "Trailer" + model (without blanks), "Pin", "Flag", "Ok", "NotOk".
std::vector<NamedPicture> MenuPictures(const std::filesystem::path& source);

}  // namespace spritegen
