/*
 * Turns held buttons, tilt or the on-screen wheel into the truck's throttle, brake and steering
 * inputs. SetController binds the truck, lamps and sounds, or hides the controls and disables the
 * component when the vehicle settings are not for mobile. Start then records the button positions
 * and applies the stored scheme. Update ramps the pedal values first, then steer refreshes the
 * input of the current scheme, and drive writes the results to the truck.
 */
#include "game/cockpit/rcc_mobile_buttons.h"

#include <algorithm>

#include "engine/core/registry.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/input/key_bindings.h"
#include "engine/math/random.h"
#include "engine/render/renderer.h"
#include "engine/time/time.h"
#include "engine/ui/rect_transform.h"
#include "game/cockpit/cruise_control.h"
#include "game/cockpit/dashboard_buttons.h"
#include "game/cockpit/player_truck.h"
#include "game/cockpit/scene_paths.h"
#include "game/persistence/prefs.h"
#include "packages/vehicle/settings.h"

namespace game {

using engine::Mathf::Clamp01;

namespace {
constexpr float fullKeyTilt = 0.6f;  // g sideways: past full lock at any sensitivity
}

void RCC_MobileButtons::Fields(engine::FieldVisitor& v) {
    Component::Fields(v);
    v("gasButton", gasButton);
    v("brakeButton", brakeButton);
    v("airButton", airButton);
    v("leftButton", leftButton);
    v("rightButton", rightButton);
    v("steeringWheel", steeringWheel);
    v("handbrakeButton", handbrakeButton);
    v("ccButton", ccButton);
    v("gearButton", gearButton);
    v("airBrakes", airBrakes);
}

void RCC_MobileButtons::Start() {
    SetController();
    if (!enabled()) return;
    // The scheme switch below moves these by local position: lay them out from their anchors
    // first, as the screen has not been drawn yet.
    for (vehicle::HoldButton* button : {brakeButton.get(), airButton.get(), leftButton.get()})
        if (auto* rect = button ? dynamic_cast<engine::RectTransform*>(button->transform()) : nullptr)
            rect->applyLayoutFromRoot();
    // Recorded before ChangeController moves the buttons; taken later, a scheme's shifted
    // positions would pass for the original ones.
    if (brakeButton) orgBrakeButtonPos = brakeButton->transform()->localPosition();
    if (airButton) orgAirBrakePos = airButton->transform()->localPosition();
    ChangeController(Prefs::Controller);
    sensitivity = Prefs::Sensitivity;
    gravity = 1.5f;
}

void RCC_MobileButtons::SetController() {
    carController = PlayerTruck();
    if (vehicle::Settings::current().controllerType != vehicle::ControllerType::Mobile) {
        if (carController) carController->semiAutomaticGear = false;
        for (auto* b : {&gasButton, &leftButton, &rightButton, &brakeButton, &handbrakeButton, &airButton})
            if (*b) (*b)->gameObject()->SetActive(false);
        if (steeringWheel) {
            engine::Transform* group = steeringWheel->transform()->parent();
            (group ? group->gameObject() : steeringWheel->gameObject())->SetActive(false);
        }
        for (auto* g : {&ccButton, &gearButton})
            if (*g) (*g)->SetActive(false);
        setEnabled(false);
        return;
    }
    engine::GameObject* truck = carController ? carController->gameObject() : nullptr;
    truckBrakeLight = ChildAt(truck, "Chassis/Lights/Brake");
    engine::GameObject* tagged = engine::Scene::FindWithTag("Trailer");
    // The trailer's lamp is bound only when the stored hitch flag is set, so the flag must be up
    // to date before this call.
    trailerBrakeLight = tagged && Prefs::IsTrailerContacted ? ChildAt(tagged, "Chassis/Lights/Brake") : nullptr;
    db = SceneComponent<DashboardButtons>("UI/DashBoard");
    // The lamp mesh is the group's child "Brake", or the group itself on a simpler model.
    auto* lamp = ComponentAt<engine::Renderer>(truckBrakeLight.get(), "Brake");
    if (!lamp && truckBrakeLight) lamp = truckBrakeLight->GetComponent<engine::Renderer>();
    brakeMaterial = lamp ? lamp->sharedMaterial() : nullptr;
    airBrake = ComponentAt<engine::AudioSource>(truck, "Sounds/AirBrake");
    brakeOff = ComponentAt<engine::AudioSource>(truck, "Sounds/BrakeOff");
    retarder = ComponentAt<engine::AudioSource>(truck, "Sounds/Retarder");
    if (carController) carController->semiAutomaticGear = true;
}

void RCC_MobileButtons::OnDisable() {
    if (carController) carController->semiAutomaticGear = false;
}

void RCC_MobileButtons::Update() {
    float h = engine::Time::fixedDeltaTime();
    bool gas = gasButton && gasButton->pressing;
    bool brake = brakeButton && brakeButton->pressing;
    bool air = airButton && airButton->pressing;
    // With h = 0.02 the throttle gains 0.015 an update, full after about 67, and at gravity 1.5
    // loses 0.03, empty after about 34. The brake rises faster, full after about 50.
    gasInput = Clamp01(gasInput + (gas ? 0.75f * h : -gravity * h));
    brakeInput = Clamp01(brakeInput + (brake ? h : -gravity * h));
    if (brake) Brake(brakeInput);
    else BrakeOff(brakeInput);
    Horn(hornButton && hornButton->pressing);
    AirBrakeSound(gas);
    RetarderSound(air);
    steer(h);
    drive();
}

void RCC_MobileButtons::steer(float h) {
    switch (static_cast<int>(controllerType)) {
    case 0: {
        // At sensitivity 0.5, s is 0.705: a held key adds 0.705 * h and a released one drops 1.105
        // * h, so steering centres faster than it builds up.
        float s = (sensitivity + 0.51f) * 0.5f + 0.2f;
        bool left = leftButton && leftButton->pressing;
        bool right = rightButton && rightButton->pressing;
        leftInput = Clamp01(leftInput + (left ? s * h : -(s + 0.4f) * h));
        rightInput = Clamp01(rightInput + (right ? s * h : -(s + 0.4f) * h));
        break;
    }
    case 1: {
        float a = engine::Input::acceleration().x;
        // The steering keys tilt the phone all the way, as the tilt keys of the desktop do.
        float keys = (engine::KeyBindingHeld("Right") ? 1.0f : 0.0f) - (engine::KeyBindingHeld("Left") ? 1.0f : 0.0f);
        // A single held key replaces the sensor reading; with both held they cancel to 0 and the
        // tilt counts again.
        if (keys != 0) a = keys * fullKeyTilt;
        float tilt = a > -0.02f && a < 0.02f ? 0.0f : a;
        // The gain grows with the tilt: 0.2 g at sensitivity 0.49 gives 0.2 * (2 + 3) = 1, full
        // lock, while 0.1 g gives 0.1 * (1 + 3) = 0.4.
        float target = tilt * (std::fabs(a) * 10 + (sensitivity + 0.51f) * 3);
        // At 60 frames a second this closes a tenth of the gap each frame; the cap of 1 keeps a
        // long frame from overshooting the target.
        float k = std::min(1.0f, 6 * engine::Time::deltaTime());
        gyroInput = std::clamp(gyroInput + (target - gyroInput) * k, -1.0f, 1.0f);
        break;
    }
    case 2:
        steeringWheelInput = steeringWheel ? steeringWheel->value() : 0.0f;
        break;
    default: break;
    }
}

void RCC_MobileButtons::drive() {
    vehicle::CarController* cc = carController.get();
    if (!cc || !cc->canControl || cc->AIController) return;
    cc->throttleInput = gasInput;
    if (cc->cruiseControl) {
        cc->throttleInput = db ? CruiseThrottle(ccInput, db->ccSpeed, cc->speed) : ccInput;
        bool gas = gasButton && gasButton->pressing;
        // Cruise ends below speed 40 or when the gas is pressed. The test follows the throttle
        // assignment and needs the dashboard; without one, ccInput is sent unchanged.
        if ((cc->speed < 40 || gas) && db) db->CancelCC(true);
    }
    // The air button takes precedence: while it is held, a fixed light 0.1 replaces the pedal
    // value, even a full one.
    cc->brakeInput = airButton && airButton->pressing ? 0.1f : brakeInput;
    // No scheme shows a handbrake: its key (or a handbrake button, where the content has one).
    bool handbrake = (handbrakeButton && handbrakeButton->pressing) || engine::KeyBindingHeld("Handbrake");
    cc->handbrakeInput = handbrake ? 1.0f : 0.0f;
    // steer refreshes only the current scheme's input, yet all are summed here, so a value left in
    // another scheme's input would still steer. Right 0.7 with left 0.2 gives 0.5.
    cc->steerInput = std::clamp(gyroInput + steeringWheelInput + rightInput - leftInput, -1.0f, 1.0f);
}

LH_REGISTER_COMPONENT(RCC_MobileButtons, t) {
    t.method("SetController", &RCC_MobileButtons::SetController);
    t.method("ChangeController", &RCC_MobileButtons::ChangeController);
}

}  // namespace game
