#pragma once
// Collisions wear the rig down. On the truck a hit lowers the condition shown by the damage
// gauge, warns once when the engine needs repair and wrecks the truck at zero; on a hitched
// trailer it lowers the cargo's condition, which the delivery payout reads. Truck accidents
// also count toward the careless, reckless and clumsy driver achievements.
#include "engine/core/component.h"
#include "engine/routines/routine.h"
#include "engine/ui/image.h"

namespace game {

class TruckDamage : public engine::Component {
public:
    engine::Handle<engine::Image> damage;  // the gauge; its fill is the truck's live condition
    bool isTrailer = false;
    bool isRescueShowing = false;  // the wreck has been handled
    int layer = -1;                // the "Road" layer: contacts with it do no harm
    bool getDamage = true;         // the cooldown is open
    bool messageShown = false;
    int accTimes = 0;
    bool checkAcc = true;  // accidents are still counted
    bool isAndroid = false;

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    void Wreck();
    void ShowEngineMessage();

private:
    engine::Routine LastDamage();
    engine::Routine ShowCargoDamage();
    engine::Routine _ShowFuelMessage();
    void countAccident();
    void storeAccidents();
};

}  // namespace game
