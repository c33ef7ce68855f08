#pragma once
// The dashboard on "UI/DashBoard": speed and gear read-outs, revolution and speed needles,
// the clock and the fuel gauge, whose fill is the truck's live fuel level. It burns fuel
// from the truck's consumption figure, warns when fuel runs low, strands the truck when
// the tank is empty and calls a free rescue when the physics throws the truck out of the
// world (a speed no truck drives).
#include <array>
#include <string>

#include "engine/core/component.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "packages/sky/sky_controller.h"
#include "packages/vehicle/car_controller.h"

namespace game {

class RCC_DashboardInputs : public engine::Component {
public:
    engine::Handle<vehicle::CarController> currentCarController;
    engine::Handle<engine::GameObject> RPMNeedle;
    engine::Handle<engine::GameObject> KmhNeedle;  // optional
    engine::Handle<sky::SkyController> sky;
    engine::Handle<engine::Text> KMHLabel, KMHLabelInside;
    engine::Handle<engine::Text> SpeedType;
    engine::Handle<engine::Text> GearLabel, GearLabelInside;
    engine::Handle<engine::Text> Hour;
    engine::Handle<engine::Image> FuelGuage;  // "UI/DashBoard/Fuel/Radial"
    bool isInside = false;
    float RPMNeedleRotation = 0, KMHNeedleRotation = 0;
    bool isKmh = true;
    std::array<std::string, 201> _kmhStrings;
    float totalConsumption = 0;  // burnt since the last gauge update, share of a full tank
    int x = 0;
    bool messageShown = false;
    bool isFuelRunOut = false;

    // Rebinds to the truck now in the scene; the gauge loads the stored fuel level only when
    // it does not yet hold this truck's tank.
    void SetLabels();
    // The tank as it is now: the gauge's fill, or the stored level without a gauge.
    static float LiveFuel();
    // A full tank again: the low-fuel warning and the empty tank can come once more.
    void Refuelled();
    void GetVehicle(vehicle::CarController* rcc);
    void GetValues();
    void GetValues2();
    void ShowFuelMessage();
    void FuelRunOut();
    engine::Routine LateDisplay();
    engine::Routine _ShowFuelMessage();

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    int listener_ = 0;
    float lastTick_ = 0;          // game time of the last fast update
    std::string fuelOfTruck_;     // the truck whose tank the gauge holds
};

}  // namespace game
