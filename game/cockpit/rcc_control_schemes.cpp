// The three control schemes of the on-screen controls and the layout of their groups.
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/cockpit/dashboard_buttons.h"
#include "game/cockpit/rcc_mobile_buttons.h"
#include "game/cockpit/scene_paths.h"
#include "game/persistence/prefs.h"
#include "packages/vehicle/settings.h"

namespace game {

namespace {

// These are child names looked up under the controls, so each string, with the three e's of the
// last one, must match its node.
constexpr const char* groups[] = {"Button", "Accelerometer", "SteeeringWheel"};

// Scales the button's first child, not the button. An x of -1 mirrors the picture while the
// button's own transform stays as it is.
void firstChildScale(const engine::Handle<vehicle::HoldButton>& button, engine::Vector3 scale) {
    if (button && button->transform()->childCount() > 0) button->transform()->GetChild(0)->setLocalScale(scale);
}

}  // namespace

// Scheme 1 gets a slightly narrower button at its own place; any other value gets the common
// layout.
void PlaceManualGearDown(const engine::GameObject* controls, int scheme) {
    engine::GameObject* gearDown = ChildAt(controls, "ManualGear/Down");
    if (auto* down = gearDown ? dynamic_cast<engine::RectTransform*>(gearDown->transform()) : nullptr) {
        bool tilt = scheme == 1;
        down->setSizeDelta(tilt ? engine::Vector2(148, 85) : engine::Vector2(160, 85));
        down->setAnchoredPosition(tilt ? engine::Vector2(-119.1f, 121.2f) : engine::Vector2(-294.7f, 42.3f));
    }
}

void ShowGearControls(const engine::GameObject* controls, bool automatic) {
    SetActiveAt(controls, "Gear", automatic);
    SetActiveAt(controls, "ManualGear", !automatic);
}

void ReapplySteeringWheel(const engine::GameObject* controls) {
    if (auto* wheel = ComponentAt<vehicle::SteeringWheel>(controls, "SteeeringWheel/Steering Wheel"))
        wheel->ApplySettings(Prefs::Sensitivity, Prefs::Resolution);
}

// The comparison is by text, not by pointer, so any equal string works. A name that is not in the
// list hides all three groups.
void RCC_MobileButtons::showGroup(const char* name) {
    for (const char* g : groups) SetActiveAt(gameObject(), g, std::string_view(g) == name);
}

// The horn and indicator faces of the scheme shown are the ones the cockpit lights.
void RCC_MobileButtons::bindGroup(const char* name) {
    engine::GameObject* group = ChildAt(gameObject(), name);
    // The horn is bound even without a dashboard; only the indicator faces need one.
    hornButton = ComponentAt<vehicle::HoldButton>(group, "Horn");
    if (!db) return;
    // SignalClick colours whatever these handles point to, so they must move with the scheme or it
    // would light buttons of a hidden group.
    db->leftIndicatorButton = ComponentAt<engine::Image>(group, "SignalLeft");
    db->rightIndicatorButton = ComponentAt<engine::Image>(group, "SignalRight");
}

// Undoes what the tilt scheme does to the two brake buttons: their moved positions and their
// mirrored pictures.
void RCC_MobileButtons::restoreBrakeButtons() {
    if (brakeButton) brakeButton->transform()->setLocalPosition(orgBrakeButtonPos);
    if (airButton) airButton->transform()->setLocalPosition(orgAirBrakePos);
    firstChildScale(brakeButton, {1, 1, 1});
    firstChildScale(airButton, {1, 1, 1});
}

// Stores the choice, selects the steering source and lays out the group: 0 is buttons, 1 tilt, 2
// the wheel. Any other index is stored, but the source and the visible group stay as they were.
void RCC_MobileButtons::ChangeController(int index) {
    Prefs::Controller = index;
    controllerType = static_cast<float>(index);
    // Cleared so that the scheme being left does not go on steering with its last value.
    gyroInput = 0;
    steeringWheelInput = 0;
    auto& settings = vehicle::Settings::current();
    if (index == 0) settings.steeringSource = vehicle::SteeringSource::None;
    else if (index == 1) settings.steeringSource = vehicle::SteeringSource::Tilt;
    else if (index == 2) settings.steeringSource = vehicle::SteeringSource::Wheel;

    PlaceManualGearDown(gameObject(), index);

    if (index == 2) {
        engine::GameObject* wheelGroup = ChildAt(gameObject(), "SteeeringWheel");
        // Tested before showGroup switches the group on, so the brake buttons are restored when
        // the scheme is entered and not when it is chosen again.
        if (wheelGroup && !wheelGroup->activeSelf()) {
            wheelGroup->SetActive(true);
            restoreBrakeButtons();
        }
        showGroup("SteeeringWheel");
        bindGroup("SteeeringWheel");
        // Comes after showGroup, so the saved sensitivity and resolution are applied to a wheel
        // that is already showing.
        ReapplySteeringWheel(gameObject());
    } else if (index == 1) {
        showGroup("Accelerometer");
        bindGroup("Accelerometer");
        // Under tilt steering the brake takes over the left button's place.
        if (brakeButton && leftButton) brakeButton->transform()->setLocalPosition(leftButton->transform()->localPosition());
        firstChildScale(brakeButton, {-1, 1, 1});
        firstChildScale(airButton, {-1, 1, 1});
        if (brakeButton && airButton) {
            engine::Vector3 p = airButton->transform()->localPosition();
            // Needs the brake's new position, so it follows the move above. With the brake at x =
            // 100 the air button goes to 82.3; its y and z are kept.
            p.x = brakeButton->transform()->localPosition().x - 17.7f;
            airButton->transform()->setLocalPosition(p);
        }
    } else if (index == 0) {
        showGroup("Button");
        restoreBrakeButtons();
        bindGroup("Button");
    }
}

}  // namespace game
