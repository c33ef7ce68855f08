/*
 * Shows the player truck's speed, gear, engine speed and fuel, and burns that fuel. Start binds
 * the truck and starts LateDisplay, whose short tick calls GetValues to refresh the readings and
 * add up consumption. After 70 ticks GetValues2 takes the sum off the fuel gauge and raises the
 * low-fuel and empty-tank steps. The gauge's fill amount is itself the tank level, so whoever
 * writes to it changes the fuel. All of this works on one current truck, which changes when
 * another controller is enabled.
 */
#include "game/cockpit/rcc_dashboard_inputs.h"

#include <cmath>

#include "engine/core/registry.h"
#include "engine/core/scene.h"
#include "engine/time/time.h"
#include "game/cockpit/dashboard_buttons.h"
#include "game/cockpit/scene_calls.h"
#include "game/cockpit/player_truck.h"
#include "game/cockpit/scene_paths.h"
#include "game/persistence/prefs.h"
#include "game/persistence/ts_tools.h"
#include "packages/vehicle/settings.h"

namespace game {

namespace {

constexpr float tickSeconds = 0.07f;
// Both marks are fractions of a full gauge: 30 percent and 1 percent.
constexpr float lowFuel = 0.3f, emptyTank = 0.01f;

// Display numbers of the gearbox's forward gears, as the trucks' gear sticks are marked.
constexpr int gearNumbers[] = {2, 5, 6, 8, 10, 11, 12};

// A shift in progress wins over the direction, so N shows while changing even into reverse. Gear
// index 3 reads D8, and an index outside 0 to 6 reads D0.
std::string gearText(const vehicle::CarController& cc) {
    if (cc.changingGear) return "N";
    if (cc.direction != 1) return "R";
    bool known = cc.currentGear >= 0 && cc.currentGear < 7;
    return "D" + std::to_string(known ? gearNumbers[cc.currentGear] : 0);
}

void roll(engine::GameObject* needle, float degrees) {
    if (!needle) return;
    engine::Vector3 e = needle->transform()->localEulerAngles();
    needle->transform()->setLocalEulerAngles({e.x, e.y, degrees});
}

}  // namespace

void RCC_DashboardInputs::Fields(engine::FieldVisitor& v) {
    Component::Fields(v);
    v("RPMNeedle", RPMNeedle);
    v("KmhNeedle", KmhNeedle);
    v("KMHLabel", KMHLabel);
    v("KMHLabelInside", KMHLabelInside);
    v("SpeedType", SpeedType);
    v("GearLabel", GearLabel);
    v("GearLabelInside", GearLabelInside);
    v("Hour", Hour);
    v("FuelGuage", FuelGuage);
    v("isInside", isInside);
}

void RCC_DashboardInputs::Awake() {
    // The listener holds a handle instead of a bare pointer, so a call that comes after this
    // component has gone is ignored.
    engine::Handle<RCC_DashboardInputs> self(this);
    listener_ = vehicle::CarController::AddEnabledListener([self](vehicle::CarController* rcc) {
        if (self) self->GetVehicle(rcc);
    });
}

void RCC_DashboardInputs::OnDestroy() { vehicle::CarController::RemoveEnabledListener(listener_); }

void RCC_DashboardInputs::Start() {
    currentCarController = PlayerTruck();
    sky = engine::Scene::FindObjectOfType<sky::SkyController>();
    const auto& settings = vehicle::Settings::current();
    bool mph = settings.speedUnit != vehicle::SpeedUnit::Kmh;
    if (mph && SpeedType) SpeedType->text = "MPH";
    // With no dashboard chosen the object is hidden and Start returns before the display loop
    // begins, so no fuel is burnt through this gauge.
    if (settings.dashboardType == vehicle::DashboardType::None) {
        gameObject()->SetActive(false);
        setEnabled(false);
        return;
    }
    if (mph) isKmh = false;
    // Ready-made texts for 0 to 199 spare the fast tick from building a string each time.
    for (int i = 0; i < 200; ++i) _kmhStrings[i] = std::to_string(i);
    StartCoroutine(LateDisplay());
    SetLabels();
}

void RCC_DashboardInputs::SetLabels() {
    currentCarController = PlayerTruck();
    // While the scene runs the gauge is the tank: rebinding the same truck (hitching, a
    // job ending) keeps it; only another truck brings its own stored level.
    std::string truck = Prefs::CurrentTruck;
    if (FuelGuage && truck != fuelOfTruck_) FuelGuage->setFillAmount(Prefs::Fuel);
    fuelOfTruck_ = truck;
}

// Gives the level in use right now: the gauge if the scene has one, else the stored figure.
float RCC_DashboardInputs::LiveFuel() {
    auto* gauge = SceneComponent<engine::Image>("UI/DashBoard/Fuel/Radial");
    return gauge ? gauge->fillAmount() : Prefs::Fuel.get();
}

// Re-arms both warnings straight away instead of waiting for the next GetValues2.
void RCC_DashboardInputs::Refuelled() {
    messageShown = false;
    isFuelRunOut = false;
}

void RCC_DashboardInputs::GetVehicle(vehicle::CarController* rcc) {
    // Controllers on objects with "Clone" in their name are passed over, so enabling one leaves
    // the gauges on the truck they already show.
    if (rcc && rcc->gameObject()->name().find("Clone") == std::string::npos) currentCarController = rcc;
}

engine::Routine RCC_DashboardInputs::LateDisplay() {
    // Set before the first tick, so the time before the loop began is not charged as fuel.
    lastTick_ = engine::Time::time();
    while (true) {
        GetValues();
        // 70 ticks of 0.07 s make about 4.9 s between the slower updates, and longer at low frame
        // rates.
        if (x == 70) {
            GetValues2();
            x = 0;
        }
        x += 1;
        co_await engine::WaitForSeconds(tickSeconds);
    }
}

void RCC_DashboardInputs::GetValues() {
    vehicle::CarController* cc = currentCarController.get();
    if (!cc) return;
    // Only the label of the current view, inside or outside, is refreshed.
    if (engine::Text* label = (isInside ? KMHLabelInside : KMHLabel).get()) {
        if (isKmh) {
            int v = static_cast<int>(cc->speed);
            label->text = v >= 0 && v < 200 ? _kmhStrings[v] : std::to_string(v);
        } else {
            int v = std::clamp(static_cast<int>(cc->speed * 0.62f), 0, 200);
            label->text = _kmhStrings[v];
        }
    }
    if (engine::Text* label = (isInside ? GearLabelInside : GearLabel).get()) label->text = gearText(*cc);
    // At 2100 rpm this is 30, which puts the needle at 100 - 30 = 70 degrees. A higher reading
    // lowers the angle.
    RPMNeedleRotation = cc->engineRPM / 70;
    roll(RPMNeedle.get(), 100 - RPMNeedleRotation);
    if (KmhNeedle) {
        // At a speed of 50 this is 80, so the needle stands at 136 - 80 = 56 degrees.
        KMHNeedleRotation = cc->speed * 1.6f;
        roll(KmhNeedle.get(), 136 - KMHNeedleRotation);
    }
    // The figure is burnt per 0.07 s tick; a tick waits for whole frames and so runs long at
    // low frame rates: weigh it by the game time it really covered.
    float now = engine::Time::time();
    // A tick that really took 0.14 s counts double, so the burn per second does not depend on the
    // frame rate.
    totalConsumption += cc->fuelConsumption * 4 * ((now - lastTick_) / tickSeconds);
    lastTick_ = now;
}

void RCC_DashboardInputs::GetValues2() {
    if (Hour && sky) Hour->text = TsTools::ClockText(sky->hour());
    // The sum is a fraction of a full tank. It is cleared right after being taken off, so no fuel
    // is charged twice.
    if (FuelGuage) FuelGuage->setFillAmount(FuelGuage->fillAmount() - totalConsumption);
    totalConsumption = 0;
    // Without a gauge the tank counts as full and neither warning appears.
    float fuel = FuelGuage ? FuelGuage->fillAmount() : 1.0f;
    // Fuel only ever falls between refuels: a gauge back above a warning's mark was filled up.
    if (fuel >= lowFuel) messageShown = false;
    if (fuel >= emptyTank) isFuelRunOut = false;
    // The flags let each step run once per fall below its mark; otherwise it would repeat at every
    // slow update.
    if (!messageShown && fuel < lowFuel) ShowFuelMessage();
    if (!isFuelRunOut && fuel < emptyTank) FuelRunOut();
    if (currentCarController && currentCarController->speed > 250) {
        engine::GameObject* ui = engine::Scene::Find("UI");
        // Node, component and method are looked up by name, so these strings must follow any
        // renaming.
        CallMethod(ComponentNamed(ChildAt(ui, "RescueMenu"), "RescueTruck"), "Rescue", true);
    }
}

void RCC_DashboardInputs::ShowFuelMessage() {
    engine::GameObject* gauge = FuelGuage ? FuelGuage->gameObject() : nullptr;
    engine::Transform* parent = gauge ? gauge->transform()->parent() : nullptr;
    // The message is a sibling of the gauge, hence the way through the parent.
    engine::GameObject* message = parent ? ChildAt(parent->gameObject(), "Message") : nullptr;
    if (message) {
        if (auto* text = ComponentAt<engine::Text>(message, "Image/Text")) text->text = "Low fuel!";
        message->SetActive(true);
    }
    StartCoroutine(_ShowFuelMessage());
    messageShown = true;
}

engine::Routine RCC_DashboardInputs::_ShowFuelMessage() {
    co_await engine::WaitForSeconds(10);
    // Looked up again after the ten seconds, because the scene may have changed during the wait.
    if (engine::GameObject* message = SceneObject("UI/DashBoard/Fuel/Message")) message->SetActive(false);
}

void RCC_DashboardInputs::FuelRunOut() {
    // The low-fuel message gives way to the stronger one.
    if (engine::GameObject* message = SceneObject("UI/DashBoard/Fuel/Message")) message->SetActive(false);
    engine::GameObject* gauge = FuelGuage ? FuelGuage->gameObject() : nullptr;
    engine::Transform* parent = gauge ? gauge->transform()->parent() : nullptr;
    SetActiveAt(parent ? parent->gameObject() : nullptr, "FuelRunOut", true);
    // Called only with the engine running, so an engine that is already off is not touched.
    if (currentCarController && currentCarController->engineRunning) currentCarController->KillOrStartEngine();
    isFuelRunOut = true;
    // The button handler sits on the same object and learns here that the truck is stranded.
    if (auto* buttons = GetComponent<DashboardButtons>()) buttons->isWreckOrFuelOut = true;
}

LH_REGISTER_COMPONENT(RCC_DashboardInputs, t) {
    t.method("SetLabels", &RCC_DashboardInputs::SetLabels);
    t.method("ShowFuelMessage", &RCC_DashboardInputs::ShowFuelMessage);
    t.method("FuelRunOut", &RCC_DashboardInputs::FuelRunOut);
}

}  // namespace game
