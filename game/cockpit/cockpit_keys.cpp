#include "game/cockpit/cockpit_keys.h"

#include "engine/core/registry.h"
#include "engine/input/key_bindings.h"
#include "game/cockpit/dashboard_buttons.h"
#include "game/cockpit/rcc_mobile_buttons.h"
#include "game/cockpit/scene_paths.h"

namespace game {

void CockpitKeys::Fields(engine::FieldVisitor& v) {
    Component::Fields(v);
    v("standstill", standstill);
}

void CockpitKeys::Update() {
    auto* db = SceneComponent<DashboardButtons>("UI/DashBoard");
    auto* controls = GetComponent<RCC_MobileButtons>();
    if (!db) return;
    if (engine::KeyBindingDown("Hazards")) db->OnClick("HazardLights");
    vehicle::CarController* cc = db->carController.get();
    if (!cc || !controls || !controls->enabled()) return;
    if (cc->automaticGear) {
        if (engine::KeyBindingDown("GearDown") && !db->gearReverse) db->OnClick("Gear");
        if (engine::KeyBindingDown("GearUp") && db->gearReverse) db->OnClick("Gear");
    }
    reverseByKeys(*db, *controls);
}

void CockpitKeys::reverseByKeys(DashboardButtons& db, RCC_MobileButtons& controls) {
    vehicle::CarController& cc = *db.carController;
    bool reverse = cc.direction < 0;
    // In reverse the keys swap pedals: the brake key drives backward, the throttle key brakes.
    if (controls.gasButton) controls.gasButton->keyAction = reverse ? "Brake" : "Throttle";
    if (controls.brakeButton) controls.brakeButton->keyAction = reverse ? "Throttle" : "Brake";

    // Pressing the key that turns the truck round (brake going forward, throttle in reverse)
    // at a standstill turns it round. Held through a stop it only brakes: a truck waiting at
    // a junction on the brake does not start backing up.
    bool stopped = cc.speed < standstill && cc.engineRunning && cc.canControl && !cc.AIController;
    if (!stopped) {
        turning_ = false;
        return;
    }
    if (!turning_ && engine::KeyBindingDown(reverse ? "Throttle" : "Brake") &&
        !engine::KeyBindingHeld(reverse ? "Brake" : "Throttle")) {
        turning_ = true;
        wantReverse_ = !reverse;
    }
    if (!turning_ || cc.changingGear) return;
    if (reverse == wantReverse_) {
        turning_ = false;
    } else if (cc.automaticGear) {
        if (db.gearReverse != wantReverse_) db.OnClick("Gear");  // the selector shows D or R
    } else {
        // Manual: down to reverse (or up to first) a gear at a time, as the gear keys go.
        db.OnClick(wantReverse_ ? "GearDown" : "GearUp");
    }
}

LH_REGISTER_COMPONENT(CockpitKeys, t) {}

}  // namespace game
