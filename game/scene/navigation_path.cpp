/*
 * Decides how often a route piece is laid for a trip by comparing city names and counting each
 * matching destination, with 0 meaning not at all. The trip list and spline direction are exposed
 * as component fields.
 */
#include "game/scene/navigation_path.h"

#include "engine/core/registry.h"

namespace game {

int NavigationPath::TimesServing(const std::string& from, const std::string& to) const {
    int n = 0;
    for (const Navigate& entry : NavigateTo) {
        if (Custom::CityName(entry.From) != from) continue;
        for (Custom::Cities city : entry.To)
            if (Custom::CityName(city) == to) ++n;
    }
    return n;
}

void NavigationPath::Fields(engine::FieldVisitor& v) {
    Component::Fields(v);
    v("NavigateTo", NavigateTo);
    v("IsArrowsStraight", IsArrowsStraight);
}

LH_REGISTER_COMPONENT(NavigationPath, t) {}

}  // namespace game
