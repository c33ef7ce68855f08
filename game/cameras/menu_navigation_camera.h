#pragma once
// The route map's camera in the in-game menu: the map is a miniature far from the roads, so
// it is drawn without the scene's fog and under its own ambient colour, and the scene gets
// its lighting back straight after.
#include "engine/core/component.h"
#include "engine/math/color.h"

namespace game {

class MenuNavigationCamera : public engine::Component {
public:
    bool revertFogState = false;
    engine::Color acolor;                       // the scene's ambient colour while the map draws
    engine::Color bcolor{0.8f, 0.8f, 0.8f, 1};  // the map's own ambient colour

    void OnPreRender();
    void OnPostRender();
    void Fields(engine::FieldVisitor& v) override;
};

}  // namespace game
