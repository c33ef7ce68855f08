#pragma once
// One on every control of the in-game menu's Settings and Controls pages: the toggles, the
// sliders and the "Time" button. `Button` names the control's action; a change of the
// control's value applies the setting at once and stores it. A toggle acts only when it
// is switched on, so each toggle group acts once, for the option that became selected.
#include <string>

#include "engine/core/component.h"

namespace game {

class SettingMenuButtons : public engine::Component {
public:
    std::string Button;
    bool triggerChange = true;  // cleared while the menu refreshes its controls

    // Bound to the control's value change (and to the click of the "Time" button).
    void OnClicked();
    // Applies a graphics preset: "QualityLow", "QualityMedium" or "QualityHigh".
    static void SetQuality(std::string quality);

    void Fields(engine::FieldVisitor& v) override;

private:
    void apply(bool toggleOn, float sliderValue);
};

}  // namespace game
