/*
 * Each collision becomes lost condition, kept in a different place for truck and trailer. Start
 * looks up the road layer, the gauge and the accident count; OnCollisionEnter then checks the
 * cooldown, drops road contacts and takes the trailer or the truck branch. On the truck the
 * gauge's fill is the working value and Prefs receives a copy after a hit, before the wreck, the
 * repair warning and the achievements are considered. The accident count lives in memory and is
 * written out on disable, pause and quit.
 */
#include "game/cockpit/truck_damage.h"

#include <algorithm>
#include <array>

#include "engine/app/application.h"
#include "engine/core/layers.h"
#include "engine/core/registry.h"
#include "engine/core/scene.h"
#include "engine/physics/collision.h"
#include "engine/settings/settings.h"
#include "engine/ui/text.h"
#include "game/cockpit/dashboard_buttons.h"
#include "game/cockpit/scene_paths.h"
#include "game/persistence/keys.h"
#include "game/persistence/prefs.h"
#include "packages/buildconfig/build_settings.h"
#include "packages/gameservices/game_services.h"
#include "packages/vehicle/car_controller.h"

namespace game {

namespace {

constexpr float CooldownSeconds = 3;
constexpr float TrailerHarmlessSpeed = 3;  // m/s: a trailer's bumps below this leave the cargo whole
// Speed over this is the condition lost: a 40 m/s hit costs the truck 40 / 800 = 0.05, and the
// same hit costs cargo 40 / 1000 = 0.04.
constexpr float TruckSpeedPerCondition = 800;
constexpr float TrailerSpeedPerCondition = 1000;
constexpr float WreckBelow = 0.05f;         // a condition this low is a wreck
constexpr float EngineWarningBelow = 0.3f;

struct AccidentAchievement {
    int accidents;
    const char* name;
    const char* flag;
};
// Must stay in ascending order of accidents, because countAccident stops at the first threshold
// not yet reached.
constexpr std::array<AccidentAchievement, 3> AccidentAchievements{{
    {10, "carelessdriver", Keys::CarelessDriverReported},
    {50, "recklessdriver", Keys::RecklessDriverReported},
    {100, "clumsydriver", Keys::ClumsyDriverReported},
}};

bool reported(const char* flag) { return engine::Settings::GetInt(flag) == 1; }

// The flag is set only once the services confirm; until then every counted accident tries again.
void reportAchievement(const char* name, const char* flag, bool onAndroid) {
    // The callback may run after this function has returned. It holds the flag as a bare pointer,
    // which works because the table's keys have static storage; a temporary string passed here
    // would dangle.
    gameservices::GameServices::Instance().ReportProgress(
        std::string(buildconfig::AchievementId(name, onAndroid)), 100, [flag](bool ok) {
            if (ok) engine::Settings::SetInt(flag, 1);
        });
}

}  // namespace

void TruckDamage::Fields(engine::FieldVisitor& v) {
    Component::Fields(v);
    v("damage", damage);
    v("isTrailer", isTrailer);
    v("isRescueShowing", isRescueShowing);
    v("layer", layer);
    v("getDamage", getDamage);
    v("messageShown", messageShown);
    v("accTimes", accTimes);
    v("checkAcc", checkAcc);
    v("isAndroid", isAndroid);
}

void TruckDamage::Start() {
    layer = engine::LayerMask::NameToLayer("Road");
    // If the lookup finds nothing, the handle the component already had is kept.
    if (engine::Scene::Find("UI"))
        if (auto* gauge = SceneComponent<engine::Image>("UI/DashBoard/TruckDamage/Radial")) damage = gauge;
    // Once all three achievements are reported, counting is switched off and accTimes is not
    // loaded.
    bool allReported = true;
    for (const AccidentAchievement& a : AccidentAchievements) allReported = allReported && reported(a.flag);
    if (allReported)
        checkAcc = false;
    else
        accTimes = engine::Settings::GetInt(Keys::AccidentCount);
    isAndroid = engine::Application::platform() == engine::RuntimePlatform::Android;
}

// With counting off, accTimes does not hold the stored count, so writing it would overwrite the
// real number.
void TruckDamage::storeAccidents() {
    if (checkAcc) engine::Settings::SetInt(Keys::AccidentCount, accTimes);
}
void TruckDamage::OnDisable() { storeAccidents(); }
// The argument is ignored: the count is stored on going into the pause and on coming out of it.
void TruckDamage::OnApplicationPause(bool) { storeAccidents(); }
void TruckDamage::OnApplicationQuit() { storeAccidents(); }

void TruckDamage::OnCollisionEnter(const engine::Collision& collision) {
    // Every contact while the cooldown is open closes it, a road contact too, so one crash
    // that bounces the rig about costs once.
    if (!getDamage) return;
    // Closed before the harm is worked out, so even a trailer bump too slow to hurt the cargo uses
    // up the cooldown.
    getDamage = false;
    StartCoroutine(LastDamage());
    if (collision.gameObject && collision.gameObject->layer() == layer) return;

    const float v = collision.relativeVelocity.magnitude();
    if (isTrailer) {
        if (v <= TrailerHarmlessSpeed) return;
        // Stored no lower than 0: the store reads a value outside 0..1 as intact cargo, and the
        // payout counts anything below 0 as 0 anyway.
        Prefs::TrailerDamage = std::max(0.0f, Prefs::TrailerDamage.get() - v / TrailerSpeedPerCondition);
        StartCoroutine(ShowCargoDamage());
        return;
    }
    // Returning here also leaves the accident uncounted.
    if (!damage) return;  // no gauge, no live condition to wear
    // From 0.32, a 40 m/s hit leaves 0.27, which brings the engine warning. From 0.09 it would
    // leave 0.04, which is not above WreckBelow, so the fill drops straight to 0 and the truck is
    // wrecked.
    const float fill = damage->fillAmount() - v / TruckSpeedPerCondition;
    damage->setFillAmount(fill > WreckBelow ? fill : 0);
    // Read back from the gauge, so the save holds the value being shown.
    Prefs::TruckDamage = damage->fillAmount();
    // The flag goes up before Wreck, so further hits at zero condition do not run it again.
    if (damage->fillAmount() == 0 && !isRescueShowing) {
        isRescueShowing = true;
        Wreck();
    }
    // Comes after Wreck on purpose: a hit that wrecks the truck is also below the warning level,
    // but ShowEngineMessage then sees the Wreck sign and stays quiet.
    if (!messageShown && damage->fillAmount() < EngineWarningBelow) ShowEngineMessage();
    if (checkAcc) countAccident();
}

// At the 50th accident the loop passes the entries for 10 and 50, reports those whose flag is
// still unset and returns at 100. Earlier entries are looked at again each time, which is how an
// unconfirmed report gets its retry.
void TruckDamage::countAccident() {
    ++accTimes;
    for (const AccidentAchievement& a : AccidentAchievements) {
        if (accTimes < a.accidents) return;
        if (!reported(a.flag)) reportAchievement(a.name, a.flag, isAndroid);
    }
}

void TruckDamage::Wreck() {
    SetActiveAt(engine::Scene::Find("UI"), "DashBoard/TruckDamage/Message", false);
    if (damage) {
        if (engine::Transform* gauges = damage->transform()->parent())
            SetActiveAt(gauges->gameObject(), "Wreck", true);
    }
    auto* cc = GetComponent<vehicle::CarController>();
    // The running check keeps the call away from an engine that is already off.
    if (cc && cc->engineRunning) cc->KillOrStartEngine();
    if (auto* db = SceneComponent<DashboardButtons>("UI/DashBoard")) db->isWreckOrFuelOut = true;
}

// messageShown is set at the end, so an attempt that finds no message object, or finds the Wreck
// sign up, does not use up the one warning.
void TruckDamage::ShowEngineMessage() {
    engine::GameObject* gauges = damage && damage->transform()->parent() ? damage->transform()->parent()->gameObject() : nullptr;
    if (!gauges) return;
    engine::GameObject* wreck = ChildAt(gauges, "Wreck");
    if (wreck && wreck->activeSelf()) return;
    engine::GameObject* message = ChildAt(gauges, "Message");
    if (!message) return;
    if (auto* text = ComponentAt<engine::Text>(message, "Image/Text")) text->text = "发动机需要修理!";
    message->SetActive(true);
    StartCoroutine(_ShowFuelMessage());
    messageShown = true;
}

engine::Routine TruckDamage::LastDamage() {
    co_await engine::WaitForSeconds(CooldownSeconds);
    getDamage = true;
}

// The damage notice takes the place of the current-job line for three seconds. The objects are
// looked up again after the wait, so nothing is held across it.
engine::Routine TruckDamage::ShowCargoDamage() {
    SetActiveAt(engine::Scene::Find("UI"), "DashBoard/BottomBg/CargoDamage", true);
    SetActiveAt(engine::Scene::Find("UI"), "DashBoard/BottomBg/CurrentJob", false);
    co_await engine::WaitForSeconds(3);
    SetActiveAt(engine::Scene::Find("UI"), "DashBoard/BottomBg/CargoDamage", false);
    SetActiveAt(engine::Scene::Find("UI"), "DashBoard/BottomBg/CurrentJob", true);
}

engine::Routine TruckDamage::_ShowFuelMessage() {
    co_await engine::WaitForSeconds(10);
    SetActiveAt(engine::Scene::Find("UI"), "DashBoard/TruckDamage/Message", false);
}

LH_REGISTER_COMPONENT(TruckDamage, t) {}

}  // namespace game
