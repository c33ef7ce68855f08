#pragma once
// Lets scene content show and hide objects from a button: a persistent call to Activate or
// Deactivate with the object as its argument (the pause button opens the in-game menu,
// the tabs show their page, the close button puts the menu away).
#include "engine/core/component.h"

namespace game {

class ActiveSwitch : public engine::Component {
public:
    void Activate(engine::GameObject* target);
    void Deactivate(engine::GameObject* target);
};

}  // namespace game
