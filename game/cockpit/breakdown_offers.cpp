// The breakdown offers of a stranded truck: fuel after running dry, a repair after a wreck,
// each for the part cost and a fixed service fee, or for a watched video.
#include "engine/app/debug.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/cockpit/dashboard_buttons.h"
#include "game/cockpit/rcc_dashboard_inputs.h"
#include "game/cockpit/scene_calls.h"
#include "game/cockpit/scene_paths.h"
#include "game/persistence/prefs.h"
#include "game/persistence/ts_tools.h"
#include "game/persistence/whole_euros.h"

namespace game {

namespace {

// Used both for the price on the Pay button and for the charge in settleOffer, so the two agree.
constexpr int serviceFee = 500;

void setText(const char* path, const std::string& text) {
    if (auto* label = SceneComponent<engine::Text>(path)) label->text = text;
}

// The rewarded-video controller pays the service named by its type once the video is watched.
void watchVideoFor(const char* service) {
    engine::Component* ads = ComponentNamed(SceneObject("Assets/Ads/RewardedVideo"), "RewardedAdsManager");
    if (!ads) {
        engine::Debug::LogWarning("no rewarded video controller at Assets/Ads/RewardedVideo");
        return;
    }
    // The video starts only once the type is set, since that type decides which service gets paid.
    if (SetFields(ads, {{"type", service}})) CallMethod(ads, "ShowAd");
}

}  // namespace

// Fills one shared panel for either offer. Old listeners are removed from both buttons first;
// otherwise one press would also run the service of an offer opened earlier.
void DashboardButtons::openOffer(bool fuel) {
    if (engine::GameObject* ui = engine::Scene::Find("UI")) SetActiveAt(ui, "RepairGas", true);
    auto* pay = SceneComponent<engine::Button>("UI/RepairGas/Bg/Pay");
    if (pay) pay->onClick.RemoveAllListeners();
    // The tank is priced as the gauge shows it; the store holds it only from the last save.
    double left = fuel ? 1.0 - static_cast<double>(RCC_DashboardInputs::LiveFuel())
                       : 1.0 - static_cast<double>(Prefs::TruckDamage.get());
    // Priced by the missing share: a quarter-full tank costs 0.75 * 1080 = 810, and the Pay button
    // shows 1310 with the fee. TruckDamage counts the sound share, 1 being fully repaired, so 0.5
    // costs 250.
    int cost = WholeEuros(left * (fuel ? 1080.0 : 500.0));
    setText("UI/RepairGas/Bg/Watch/Text", "观看视频");
    auto* watch = SceneComponent<engine::Button>("UI/RepairGas/Bg/Watch");
    if (watch) watch->interactable = true;
    setText("UI/RepairGas/Bg/Pay/Text", "花费 " + TsTools::MoneyStr(static_cast<float>(cost + serviceFee)));
    // The listener can outlive the dashboard, so it holds a handle and checks it when pressed. The
    // cost is copied now, which keeps the charge equal to the price shown even if the gauge moves
    // meanwhile.
    engine::Handle<DashboardButtons> self(this);
    if (pay)
        pay->onClick.AddListener([self, fuel, cost] {
            if (!self) return;
            if (fuel) self->GasService(false, cost);
            else self->RepairService(false, cost);
        });
    if (watch) {
        watch->onClick.RemoveAllListeners();
        watch->onClick.AddListener([fuel] { watchVideoFor(fuel ? "GasService" : "RepairService"); });
    }
    std::string text = fuel ? "呼叫救援服务\n\n 这会花费 " + TsTools::MoneyStr(static_cast<float>(cost)) + " 燃料和 " +
                                  TsTools::MoneyStr(serviceFee) +
                                  " 服务费 \r\n\r\n 或者观看广告获得 <color=#008000ff>免费</color> 燃料"
                            : "呼叫救援服务?\n\n 这会花费 " + TsTools::MoneyStr(static_cast<float>(cost)) + " 修理和 " +
                                  TsTools::MoneyStr(serviceFee) +
                                  " 服务费 \r\n\r\n 或者观看广告获得 <color=#008000ff>免费</color> 修理";
    setText("UI/RepairGas/Bg/Text", text);
}

// The common end of both services, run after the caller has reset the stored fuel or damage. A
// rewarded call ignores cost and leaves the money alone; a paid one moves cost plus fee from Money
// to MoneySpent, so 810 charges 1310.
void DashboardButtons::settleOffer(bool isRewarded, int cost, const char* gauge, const char* button) {
    if (carController && !carController->engineRunning) carController->KillOrStartEngine(isRewarded);
    if (auto* fill = SceneComponent<engine::Image>(gauge)) fill->setFillAmount(1);
    if (engine::GameObject* panel = SceneObject("UI/RepairGas")) panel->SetActive(false);
    if (!isRewarded) {
        float charge = static_cast<float>(cost + serviceFee);
        Prefs::Money -= charge;
        Prefs::MoneySpent += charge;
    }
    if (engine::GameObject* b = SceneObject(button)) b->SetActive(false);
    // While this flag is set, startStop refuses to start a stopped engine.
    isWreckOrFuelOut = false;
}

void DashboardButtons::GasService(bool isRewarded, int cost) {
    Prefs::Fuel = 1.0f;
    settleOffer(isRewarded, cost, "UI/DashBoard/Fuel/Radial", "UI/DashBoard/Fuel/FuelRunOut");
    // The live fuel level is kept apart from the stored one, so the gauges must be told as well.
    if (auto* gauges = GetComponent<RCC_DashboardInputs>()) gauges->Refuelled();
}

// Storing 1 leaves no missing share, so a new repair offer would price the parts at 0.
void DashboardButtons::RepairService(bool isRewarded, int cost2) {
    Prefs::TruckDamage = 1.0f;
    settleOffer(isRewarded, cost2, "UI/DashBoard/TruckDamage/Radial", "UI/DashBoard/TruckDamage/Wreck");
}

}  // namespace game
