#pragma once
// Presses the button on its object when the key of a keyboard action goes down, so every
// on-screen button of the cockpit also answers the desktop's keys.
#include <string>

#include "engine/core/component.h"

namespace engine {

class KeyShortcut : public Component {
public:
    std::string action;  // an action of the key table ("Lights", "Cruise"...)

    void Fields(FieldVisitor& v) override;
    void Update() override;
};

}  // namespace engine
