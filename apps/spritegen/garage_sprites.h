#pragma once
// The customisation page's pictures: one per decoration item (drawn after the item's own
// model: the roof's light bar, the chassis side's stack, the bottom's guard) and one
// swatch per paint, in the paint's own colour.
#include <vector>

#include "apps/spritegen/cockpit_sprites.h"

namespace spritegen {

// Names: "Item" + slot + number ("ItemTop1"), "Paint" + colour ("PaintBlue").
std::vector<NamedPicture> GaragePictures();

}  // namespace spritegen
