#pragma once
// The in-game menu's header ("UI/SettingsPanel/Header"): marks the selected tab among
// Navigation, Settings, Controls and Garage. Each tab has a background image, opaque only
// while selected, and a child "Image", its icon. The pages themselves are shown by the
// tab buttons in the scene content.
#include <string>

#include "engine/assets/asset.h"
#include "engine/core/component.h"

namespace game {

class MenuChange : public engine::Component {
public:
    engine::Handle<engine::GameObject> settings, nav, controls, garage;
    engine::Handle<engine::Sprite> settingsSelected, navSelected, controlsSelected, garageSelected;
    // The icons of an unselected tab, taken from each tab's "Image" when the header starts.
    engine::Handle<engine::Sprite> settingsSprite, navSprite, controlsSprite, garageSprite;

    // "Navigation", "Settings", "Controls" or "Garage"; any other name does nothing.
    void OnMenuChanged(std::string Button);

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
};

}  // namespace game
