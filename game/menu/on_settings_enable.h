#pragma once
// On the in-game menu "UI/SettingsPanel". Opening the menu stops the game clock, puts the
// game into menu mode, shows the stored settings on every control without applying them
// again, refreshes the profile, the current job and the garage, and frees resources that
// nothing uses any more. Closing it leaves menu mode, which starts the clock again.
#include "engine/core/component.h"

namespace game {

class OnSettingsEnable : public engine::Component {
public:
    engine::Handle<engine::GameObject> settings, nav, controls, garage;
    engine::Handle<engine::GameObject> pause;  // "UI/Pause", looked up at each opening
    bool isProfileImgSet = false;

    // Arms or disarms the SettingMenuButtons on the page's grandchildren (the controls of
    // its groups), so that showing the stored values does not apply them again.
    void SetTrigger(bool trigger, engine::GameObject* page);

    void Fields(engine::FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void showControls();
    void showSettings();
    void showProfile();
    void showProfilePicture();
};

}  // namespace game
