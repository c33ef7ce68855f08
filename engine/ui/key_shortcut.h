#pragma once
// Presses the button on its object when the key of a keyboard action goes down, so every
// on-screen button of the cockpit also answers the desktop's keys. A key press reaches only
// the buttons that were on screen when it went down: the in-game menu's close button, which
// answers the same Esc as the pause button, must not close the menu that press just opened.
#include <cstdint>
#include <string>

#include "engine/core/component.h"

namespace engine {

class KeyShortcut : public Component {
public:
    std::string action;  // an action of the key table ("Lights", "Cruise"...)

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void Update() override;

private:
    std::uint64_t shownInFrame_ = 0;
};

}  // namespace engine
