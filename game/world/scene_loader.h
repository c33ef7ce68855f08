#pragma once
// Loads a scene by name when a button's listener asks (the menu's play button).
#include <string>

#include "engine/core/component.h"

namespace game {

class SceneLoader : public engine::Component {
public:
    void LoadScene(const std::string& name);
};

}  // namespace game
