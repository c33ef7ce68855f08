#pragma once
// The on-screen driving controls on "UI/Controls": every frame it ramps throttle, brake and
// steering from the held buttons, the tilt of the device or the on-screen wheel and hands
// them to the truck, keeps the cruise throttle, lights the brake lamps and plays the horn,
// air-brake, brake-release and retarder sounds. It also switches the three control schemes
// (0 buttons, 1 tilt, 2 steering wheel) and lays out their button groups.
#include <vector>

#include "engine/assets/asset.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/render/material.h"
#include "packages/vehicle/car_controller.h"
#include "packages/vehicle/press_area.h"
#include "packages/vehicle/steering_wheel.h"

namespace game {

class DashboardButtons;

class RCC_MobileButtons : public engine::Component {
public:
    engine::Handle<vehicle::CarController> carController;
    engine::Handle<vehicle::HoldButton> gasButton, brakeButton, airButton, leftButton, rightButton;
    engine::Handle<vehicle::SteeringWheel> steeringWheel;
    engine::Handle<vehicle::HoldButton> handbrakeButton;
    engine::Handle<engine::GameObject> ccButton, gearButton;
    engine::Handle<vehicle::HoldButton> hornButton;  // the horn of the scheme shown

    float gasInput = 0, brakeInput = 0;
    float leftInput = 0, rightInput = 0;
    float steeringWheelInput = 0;
    float ccInput = 0;  // cruise throttle, kept by the cruise control
    float gyroInput = 0;

    engine::Handle<engine::AudioSource> airBrake, brakeOff, retarder;
    std::vector<engine::Handle<engine::AudioClip>> airBrakes;
    float controllerType = 2;
    engine::Vector3 orgBrakeButtonPos, orgAirBrakePos;
    float sensitivity = 0;
    float gravity = 1.5f;
    engine::Handle<engine::GameObject> truckBrakeLight, trailerBrakeLight;
    engine::Handle<engine::Material> brakeMaterial;
    engine::Handle<DashboardButtons> db;

    bool isHornPlaying = false, isRetarderPlaying = false, isAirPlaying = false;
    bool playAirBrake = true;
    bool isBrakeSetOff = true, isBrakeSetOn = false;
    bool playBrakeOff = false;

    // Binds the controls to the truck now in the scene and its hitched trailer.
    void SetController();
    void ChangeController(int index);
    void Brake(float brakeInput);
    void BrakeOff(float brakeInput);
    void Horn(bool isPressing);
    void AirBrakeSound(bool isPressing);
    void RetarderSound(bool isPressing);

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void steer(float h);
    void drive();
    void glowToward(float red, float alpha, float fraction);
    void rearLamps(bool on);
    bool lowBeam() const { return carController && carController->lowBeamHeadLightsOn; }
    void showGroup(const char* name);
    void bindGroup(const char* name);
    void restoreBrakeButtons();
};

// Layout of the on-screen controls that the settings change as well as the schemes.
// The manual down-shift key sits where the scheme leaves room for it (1 is tilt).
void PlaceManualGearDown(const engine::GameObject* controls, int scheme);
// The automatic gear selector or the manual shift keys.
void ShowGearControls(const engine::GameObject* controls, bool automatic);
// The on-screen wheel re-reads the stored sensitivity and render resolution.
void ReapplySteeringWheel(const engine::GameObject* controls);

}  // namespace game
