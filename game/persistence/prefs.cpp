/*
 * Builds the save keys of the bought flags and supplies the two values that the property templates
 * obtain through plain functions. Each setter and its getter share one key builder, so they cannot
 * drift apart.
 */
#include "game/persistence/prefs.h"

#include "game/persistence/ts_tools.h"

namespace game {

// Called for every access to a per-truck value. CurrentTruck itself has a fixed key, so reading it
// here does not call back into this function.
std::string currentTruckName() { return Prefs::CurrentTruck; }

int xpToLevelUpOfCurrentLevel() { return TsTools::XpToLevelUp(Prefs::Level); }

namespace {

std::string truckBoughtKey(const std::string& name) { return "ac3xap34" + name + "aasd334"; }
// The item number follows the truck name, and each slot has its own prefix and suffix, so item 2
// of one slot is a different flag from item 2 of another.
std::string middleItemKey(const std::string& truck, int item) {
    return "ac3xap34" + truck + "a" + std::to_string(item) + "asd334";
}
std::string bottomItemKey(const std::string& truck, int item) {
    return "acbx3xap34" + truck + "s" + std::to_string(item) + "acbx3xap34";
}
std::string topItemKey(const std::string& truck, int item) {
    return "a23sc3xap34" + truck + "a" + std::to_string(item) + "a23sc3xap34";
}

}  // namespace

void Prefs::SetTruckBought(const std::string& name) { engine::Settings::SetBool(truckBoughtKey(name), true); }
bool Prefs::GetTruckBought(const std::string& name) { return engine::Settings::GetBool(truckBoughtKey(name)); }

// The caller names the truck, so flags of a truck not being driven can be reached too.
void Prefs::SetBoughtMiddleItem(const std::string& truck, int item) {
    engine::Settings::SetBool(middleItemKey(truck, item), true);
}
bool Prefs::GetBoughtMiddleItem(const std::string& truck, int item) {
    return engine::Settings::GetBool(middleItemKey(truck, item));
}

void Prefs::SetBoughtBottomItem(const std::string& truck, int item) {
    engine::Settings::SetBool(bottomItemKey(truck, item), true);
}
bool Prefs::GetBoughtBottomItem(const std::string& truck, int item) {
    return engine::Settings::GetBool(bottomItemKey(truck, item));
}

void Prefs::SetBoughtTopItem(const std::string& truck, int item) {
    engine::Settings::SetBool(topItemKey(truck, item), true);
}
bool Prefs::GetBoughtTopItem(const std::string& truck, int item) {
    return engine::Settings::GetBool(topItemKey(truck, item));
}

}  // namespace game
