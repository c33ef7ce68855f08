#pragma once
// A repair shop or fuel station: a trigger volume by the road. When the truck drives in, the
// prompt "UI/RepairGas" prices a full repair (Type "Repair") or a full tank (any other Type)
// and offers to pay or to watch the channel's video for the service free. The service fills
// the dashboard gauge and shows its confirmation for 3 seconds.
#include <optional>
#include <string>

#include "engine/core/component.h"

namespace game {

class RepairAndGas : public engine::Component {
public:
    std::string Type;      // "Repair", or anything else for fuel
    float price = 1;       // this station's price multiplier
    bool hasEntered = false;

    // Whole euros, the fraction cut off toward zero.
    static int RepairCost(float truckCondition, float price);
    static int GasCost(float tankLevel, float price);
    // Litres a full tank needs at that cost (a full tank is 800 litres).
    static int GasLitres(int cost, float price);

    void Fields(engine::FieldVisitor& v) override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

    void Repair(bool isRewarded);
    void Gas(bool isRewarded);
    engine::Routine HideMessage(std::string Type);

private:
    bool isRepairShop() const { return Type == "Repair"; }
    void openPrompt();
    void charge(int cost);
    // The price on the prompt: what the pay button takes, whatever happens while it is open.
    std::optional<int> quoted_;
};

}  // namespace game
