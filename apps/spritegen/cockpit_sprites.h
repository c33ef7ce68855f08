#pragma once
// The cockpit's pictures: button faces, pedals, the steering wheel, gauges and the
// instrument cluster. They are drawn light on dark in greys, so the colour the cockpit
// gives an image (idle white, active green, the red cancel flash, cyan high beam) tints
// the rim and the marks while the white captions on the dark face stay readable.
#include <string>
#include <vector>

#include "apps/spritegen/picture.h"

namespace spritegen {

struct NamedPicture {
    std::string name;
    Picture picture;
};

std::vector<NamedPicture> CockpitPictures();

}  // namespace spritegen
