// The cockpit's driving buttons: the D/R selector, manual shifting and cruise control.
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/cockpit/cruise_control.h"
#include "game/cockpit/dashboard_buttons.h"
#include "game/cockpit/rcc_mobile_buttons.h"
#include "game/cockpit/scene_paths.h"

namespace game {

namespace {

// Poses a scene node relative to its parent. The rotation is replaced as a whole, so the node
// keeps no x or y tilt, and a path that finds nothing is skipped.
void place(const char* path, engine::Vector3 local, float roll) {
    if (engine::GameObject* g = SceneObject(path)) {
        g->transform()->setLocalPosition(local);
        g->transform()->setLocalRotation(engine::Quaternion::Euler(0, 0, roll));
    }
}

engine::Image* ccImage() { return SceneComponent<engine::Image>("UI/Controls/CC/CC"); }

}  // namespace

// Reverse sound and reverse lamps of truck and hitched trailer.
void DashboardButtons::reverseCue(bool on) {
    engine::GameObject* truck = carController ? carController->gameObject() : nullptr;
    SetActiveAt(truck, "Sounds/Reverse", on);
    if (auto* sound = ComponentAt<engine::AudioSource>(truck, "Sounds/Reverse")) {
        if (on) sound->Play();
        else sound->Stop();
    }
    SetActiveAt(truck, "Chassis/Lights/Reverse", on);
    SetActiveAt(trailer.get(), "Chassis/Lights/Reverse", on);
}

// A press on a truck that is AI-driven or not under player control returns before the flag flips,
// so flag, knob, label and requested gear change together.
void DashboardButtons::selector() {
    vehicle::CarController* cc = carController.get();
    if (!cc || cc->AIController || !cc->canControl) return;
    gearReverse = !gearReverse;
    cc->semiAutomaticGear = true;
    auto* label = SceneComponent<engine::Text>("UI/Controls/Gear/Text");
    if (gearReverse) {
        place("UI/Controls/Gear/img", {-1.2f, -10.45f, 0}, 180);
        place("UI/Controls/Gear/Text", {-1.2f, -13.3f, 0}, 0);
        if (label) label->text = "R";
        reverseCue(true);
        // Gear indices count the forward gears from 0, so -1 asks for reverse here and 0 in the
        // other branch asks for first gear.
        cc->ShiftTo(-1);
    } else {
        place("UI/Controls/Gear/img", {1.5f, 11.3f, 0}, 0);
        place("UI/Controls/Gear/Text", {1.4f, 13.9f, 0}, 0);
        if (label) label->text = "D";
        reverseCue(false);
        cc->ShiftTo(0);
    }
}

void DashboardButtons::gearUp() {
    vehicle::CarController* cc = carController.get();
    // With 6 gears the top index is 5, and a press there is ignored. So is a press during a
    // running shift.
    if (!cc || cc->changingGear || cc->currentGear == cc->totalGears() - 1) return;
    // Up from reverse is first gear, not second.
    cc->ShiftTo(cc->direction < 0 ? 0 : cc->currentGear + 1);
    reverseCue(false);
}

void DashboardButtons::gearDown() {
    vehicle::CarController* cc = carController.get();
    // First gear and reverse can both report index 0, so direction tells them apart. From first
    // gear the call below asks for 0 - 1 = -1, which is reverse; once in reverse there is nothing
    // lower to ask for.
    if (!cc || cc->changingGear || (cc->currentGear == 0 && cc->direction < 0)) return;
    cc->ShiftTo(cc->currentGear - 1);
    if (cc->currentGear == 0 && cc->direction > 0) reverseCue(true);
}

// Switches on only above a speed of 60. A slower press, or one that switches cruise off, falls
// through to CancelCC, which flashes the icon red.
void DashboardButtons::cruiseControl() {
    vehicle::CarController* cc = carController.get();
    if (cc && cc->speed > 60) {
        cc->cruiseControl = !cc->cruiseControl;
        if (cc->cruiseControl) {
            // The speed at the press becomes the one to hold. The input starts as a fraction of
            // top speed: 80 with a maximum of 120 gives about 0.67.
            ccSpeed = cc->speed;
            if (auto* image = ccImage()) image->color = Active;
            if (auto* controls = SceneComponent<RCC_MobileButtons>("UI/Controls"))
                controls->ccInput = cc->speed / cc->maxSpeed;
            // A loop left from an earlier press is stopped first, otherwise two loops would adjust
            // the same input.
            if (check_) StopCoroutine(check_);
            check_ = StartCoroutine(CheckCC());
            return;
        }
    }
    CancelCC(true);
}

// Every 3 seconds the input is worked out again from its last value, the held speed and the
// present speed. The loop ends by itself when cruise goes off or the truck is gone.
engine::Routine DashboardButtons::CheckCC() {
    while (carController && carController->cruiseControl) {
        if (auto* controls = SceneComponent<RCC_MobileButtons>("UI/Controls"))
            controls->ccInput = CruiseHolding(controls->ccInput, ccSpeed, carController->speed);
        co_await engine::WaitForSeconds(3);
    }
}

// With warn false this does nothing unless cruise is on, so braking can call it repeatedly without
// a flash. With warn true the red flash comes even when cruise was already off, as after a press
// that was too slow.
void DashboardButtons::CancelCC(bool warn) {
    vehicle::CarController* cc = carController.get();
    bool on = cc && cc->cruiseControl;
    if (!on && !warn) return;
    if (cc) cc->cruiseControl = false;
    if (auto* image = ccImage()) image->color = CancelFlash;
    // Restarting the timer gives a new flash its full half second; the old one would turn the icon
    // idle early.
    if (cancelFlash_) StopCoroutine(cancelFlash_);
    cancelFlash_ = StartCoroutine(_CancelCC());
    if (check_) StopCoroutine(check_);
    check_ = {};
}

engine::Routine DashboardButtons::_CancelCC() {
    co_await engine::WaitForSeconds(0.5f);
    if (auto* image = ccImage()) image->color = Idle;
    if (carController) carController->cruiseControl = false;
}

}  // namespace game
