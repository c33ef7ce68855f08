/*
 * Sells a repair or a tank filling to a truck that enters the station's trigger. Entering opens a
 * shared prompt with a quoted price, and leaving closes it and drops the quote. The pay button
 * charges the quote, while the watch button gives the same service free once the video's reward
 * runs. Both end in Repair or Gas, which store the result, update the dashboard and show a message
 * for three seconds.
 */
#include "game/services/repair_and_gas.h"

#include <cmath>

#include "engine/app/debug.h"
#include "engine/core/registry.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/settings/settings.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/cockpit/rcc_dashboard_inputs.h"
#include "game/cockpit/scene_paths.h"
#include "game/persistence/prefs.h"
#include "game/persistence/whole_euros.h"
#include "game/persistence/ts_tools.h"
#include "game/services/channel_video.h"
#include "game/services/stranded.h"

namespace game {

namespace {

void setText(const char* path, const std::string& text) {
    if (auto* label = SceneComponent<engine::Text>(path)) label->text = text;
}

// A missing prompt is logged only when it should open; closing it then needs no warning.
void showPrompt(bool on) {
    engine::GameObject* prompt = SceneObject("UI/RepairGas");
    if (prompt) prompt->SetActive(on);
    else if (on) engine::Debug::LogWarning("Station: no prompt UI/RepairGas in the scene; the service cannot be offered");
}

}  // namespace

// The condition runs from 0 to 1, with 1 undamaged: 0.75 at a price of 2 costs 0.25 * 2 * 500 =
// 250.
int RepairAndGas::RepairCost(float truckCondition, float price) {
    return WholeEuros((1.0 - static_cast<double>(truckCondition)) * price * 500.0);
}

// Charges for the empty part of the tank: half full at a price of 1.5 costs 0.5 * 1.5 * 800 = 600.
int RepairAndGas::GasCost(float tankLevel, float price) {
    return WholeEuros((1.0 - static_cast<double>(tankLevel)) * price * 800.0);
}

// Turns the cost back into litres for the prompt: 600 at 1.5 gives 400. Fractions are cut off, and
// a price of zero or less gives 0 instead of dividing.
int RepairAndGas::GasLitres(int cost, float price) {
    return price > 0 ? static_cast<int>(std::trunc(cost / static_cast<double>(price))) : 0;
}

void RepairAndGas::Fields(engine::FieldVisitor& v) {
    Component::Fields(v);
    v("Type", Type);
    v("price", price);
    v("hasEntered", hasEntered);
}

void RepairAndGas::OnTriggerEnter(engine::Collider* other) {
    // hasEntered holds until the truck leaves, so further trigger entries neither reopen the
    // prompt nor change the quote.
    if (hasEntered || !other || !other->CompareTag("PlayerTraffic")) return;
    hasEntered = true;
    openPrompt();
}

// Only the truck leaving closes the prompt: traffic passing through the forecourt, or a part
// of the rig, must not take it away from under the driver.
void RepairAndGas::OnTriggerExit(engine::Collider* other) {
    if (!other || !other->CompareTag("PlayerTraffic")) return;
    hasEntered = false;
    // The next visit gets a fresh price.
    quoted_.reset();
    showPrompt(false);
}

// Sets up the prompt anew on each entry, since texts, button state and listeners may be left from
// another station or an earlier visit.
void RepairAndGas::openPrompt() {
    showPrompt(true);
    setText("UI/RepairGas/Bg/Watch/Text", "观看广告");
    auto* watch = SceneComponent<engine::Button>("UI/RepairGas/Bg/Watch");
    auto* pay = SceneComponent<engine::Button>("UI/RepairGas/Bg/Pay");
    // A video that failed to start leaves the button disabled, so it is enabled again here.
    if (watch) watch->interactable = true;
    const bool repair = isRepairShop();
    if (!repair) Prefs::Fuel = RCC_DashboardInputs::LiveFuel();  // the store catches up with the gauge
    const int cost = repair ? RepairCost(Prefs::TruckDamage, price) : GasCost(Prefs::Fuel, price);
    // Kept so that Repair and Gas charge the amount shown.
    quoted_ = cost;

    // The listeners stay on the buttons after this call, so they hold a handle and test it before
    // using the station.
    engine::Handle<RepairAndGas> self(this);
    if (pay) {
        // Without this, one press would also charge for stations visited before.
        pay->onClick.RemoveAllListeners();
        pay->onClick.AddListener([self, repair] {
            if (!self) return;
            if (repair) self->Repair(false);
            else self->Gas(false);
        });
    }
    if (watch) {
        watch->onClick.RemoveAllListeners();
        watch->onClick.AddListener([self, repair] {
            bool started = PlayChannelVideo([self, repair] {
                if (!self) return;
                if (repair) self->Repair(true);
                else self->Gas(true);
            });
            // Only the free offer is withdrawn; the pay button goes on working.
            if (!started) {
                setText("UI/RepairGas/Bg/Watch/Text", "Video Error");
                if (auto* w = SceneComponent<engine::Button>("UI/RepairGas/Bg/Watch")) w->interactable = false;
            }
        });
    }

    const std::string money = TsTools::MoneyStr(static_cast<float>(cost));
    if (repair) {
        setText("UI/RepairGas/Bg/Pay/Text", "花费 " + money);
        setText("UI/RepairGas/Bg/Text", "您想要修理卡车吗?这会花费 " + money +
                                            " \r\n\r\n 或者您观看广告获得 <color=#008000ff>免费</color> 修理");
    } else {
        setText("UI/RepairGas/Bg/Pay/Text", "Pay " + money);
        setText("UI/RepairGas/Bg/Text", "您想为您的卡车加油吗?\n\n 需要燃油 : " + std::to_string(GasLitres(cost, price)) +
                                            " L\n总花费 : " + money +
                                            " \r\n\r\n 或者您观看广告获得 <color=#008000ff>免费</color> 加油");
    }
}

// Services charge without a balance check: the money may go below zero.
void RepairAndGas::charge(int cost) {
    Prefs::Money -= static_cast<float>(cost);
    // The running total of spending grows by the same amount that leaves the balance.
    Prefs::MoneySpent += static_cast<float>(cost);
}

// Both buttons end here; isRewarded skips the charge and nothing else.
void RepairAndGas::Repair(bool isRewarded) {
    if (auto* gauge = SceneComponent<engine::Image>("UI/DashBoard/TruckDamage/Radial")) gauge->setFillAmount(1);
    if (engine::GameObject* prompt = SceneObject("UI/RepairGas")) prompt->SetActive(false);
    {
        // The charge and the repair are kept together or not at all.
        engine::SettingsTransaction t;
        // The driver pays what the prompt said, even if the truck took a knock since.
        if (!isRewarded) charge(quoted_.value_or(RepairCost(Prefs::TruckDamage, price)));
        // The stored value is the condition, not the damage: at 1 RepairCost comes to 0.
        Prefs::TruckDamage = 1.0f;
    }
    // The quote is used up; a later call without a new prompt works out the price from the current
    // condition.
    quoted_.reset();
    setText("UI/DashBoard/TruckDamage/Message/Image/Text", "卡车\r\n已经修理!");
    if (engine::GameObject* message = SceneObject("UI/DashBoard/TruckDamage/Message")) message->SetActive(true);
    ServicedTruck(Service::Repair);
    if (gameObject()->activeInHierarchy()) StartCoroutine(HideMessage("Repair"));
}

// Follows the same steps as Repair for the tank, with the stored fuel level as the fallback for a
// missing quote.
void RepairAndGas::Gas(bool isRewarded) {
    if (auto* gauge = SceneComponent<engine::Image>("UI/DashBoard/Fuel/Radial")) gauge->setFillAmount(1);
    if (engine::GameObject* prompt = SceneObject("UI/RepairGas")) prompt->SetActive(false);
    {
        // The charge and the full tank are kept together, as in Repair.
        engine::SettingsTransaction t;
        if (!isRewarded) charge(quoted_.value_or(GasCost(Prefs::Fuel, price)));
        Prefs::Fuel = 1.0f;
    }
    quoted_.reset();
    if (engine::GameObject* message = SceneObject("UI/DashBoard/Fuel/Message")) message->SetActive(true);
    setText("UI/DashBoard/Fuel/Message/Image/Text", "卡车\r\n已经加油!");
    ServicedTruck(Service::Fuel);
    if (gameObject()->activeInHierarchy()) StartCoroutine(HideMessage("Fuel"));
}

// The text is taken by value because the routine goes on after the caller's temporary string is
// gone.
engine::Routine RepairAndGas::HideMessage(std::string kind) {
    co_await engine::WaitForSeconds(3);
    // Any kind other than "Repair" hides the fuel message.
    const char* path = kind == "Repair" ? "UI/DashBoard/TruckDamage/Message" : "UI/DashBoard/Fuel/Message";
    if (engine::GameObject* message = SceneObject(path)) message->SetActive(false);
}

LH_REGISTER_COMPONENT(RepairAndGas, t) {
    t.method("Repair", &RepairAndGas::Repair);
    t.method("Gas", &RepairAndGas::Gas);
}

}  // namespace game
