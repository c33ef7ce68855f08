#pragma once
// Every stored value of the player's progress and settings, by name. Game code reaches
// the save only through these (Prefs::Money, Prefs::Job::JobID), never by key; the keys
// are the save format and never change, so every build reads what another wrote.
// Per-truck values end their key with the truck now driven, so changing CurrentTruck
// switches all of them at once and the old truck keeps its own.
// A value the game cannot use (NaN, a place under the map, a time past the calendar)
// reads as its default, with a warning that names the setting (usable_values.h).
#include <string>

#include "game/persistence/prefs_property.h"
#include "game/persistence/usable_values.h"

namespace game {

int xpToLevelUpOfCurrentLevel();

struct Prefs {
    static constexpr Property<std::string> Player{"rp1lsadl", "玩家"};
    static constexpr Property<bool> IsTrailerContacted{"acabaacoo", false};
    static constexpr Property<engine::Vector3> LastPosition{
        "ens324oner23", engine::Vector3::zero(),
        {"truck position", usable::Place, "the truck starts at the spawn point"}};
    static constexpr Property<engine::Quaternion> LastRotation{
        "en3ss324123", engine::Quaternion::identity(),
        {"truck rotation", usable::Rotation, "the truck starts at the spawn point"}};
    static constexpr Property<engine::Quaternion> LastTrailerRotation{
        "e123n3ss324123", engine::Quaternion::identity(),
        {"trailer rotation", usable::Rotation, "a hitched trailer is coupled straight behind the truck"}};
    static constexpr Property<int> Level{"sdfk3456kdkf34", 1};
    static constexpr Property<int> Xp{"ppsapd324x", 0};
    static constexpr Property<float> Money{"s5sad342kksd", 3000, {"money", usable::Finite, "3000 is used"}};
    static constexpr Property<bool> FirstRun{"fsfsaiir32sxsdi", true};
    static constexpr Property<std::string> CurrentTruck{"csad2334lkkdnfnns2", "Renault"};
    // Sky time of day in ticks; 0 until the first save.
    static constexpr Property<std::int64_t> Time{
        "zelidegtasd3", 0, {"time of day", usable::CalendarTicks, "the day starts at noon of today"}};
    static constexpr Property<std::string> CurrentCity{"knyasad3kkkg", ""};
    static constexpr Property<std::string> NavPercentage{"ncperd3asdk2", ""};
    static constexpr Property<int> CompetedJobs{"ooooocjonasd2", 0};
    static constexpr Property<int> DistanceDriven{"oooammasur343x", 0};
    static constexpr Property<float> MoneyEarnt{"akms34smmsd", 0, {"money earned", usable::Finite, "0 is used"}};
    static constexpr Property<float> MoneySpent{"srfask34k2x", 0, {"money spent", usable::Finite, "0 is used"}};
    static constexpr Property<std::string> Quality{"kl33440ddo", "High"};
    static constexpr Property<std::string> Shadows{"ssgold334xv", "On"};
    static constexpr Property<std::string> Grass{"ssgold334grxv", "On"};
    static constexpr OnOffProperty ColorGrading{"seklsln34x44", false};
    static constexpr OnOffProperty Bloom{"seklsln34x4blm4", false};
    static constexpr Property<float> Audio{"sssveerrr3xahyj", 1, {"volume", usable::Fraction, "full volume is used"}};
    static constexpr Property<float> Sensitivity{
        "hasss3ssmm3112", 0, {"steering sensitivity", usable::Finite, "0 is used"}};
    static constexpr Property<float> Resolution{
        "xjjsj44jcozbun", 1.5f, {"render resolution", usable::ResolutionDivisor, "1.5 is used"}};
    static constexpr Property<int> Controller{"dirbutgtysx", 2};
    static constexpr Property<std::string> Gear{"dirbutgtysgrx", "Auto"};
    static constexpr Property<int> Camera{"nerdenbbaj3jajj3", 1};
    static constexpr TruckProperty<float> TruckDamage{
        "sdm33433mrikelm", 1, {"truck condition", usable::Fraction, "the truck counts as intact"}};
    static constexpr Property<float> TrailerDamage{
        "tramrkeklm3598", 1, {"cargo condition", usable::Fraction, "the cargo counts as intact"}};
    static constexpr TruckProperty<float> Fuel{"f33o495959ldsall3", 1,
                                               {"fuel level", usable::Fraction, "the tank counts as full"}};
    static constexpr TruckProperty<std::string> TruckTopColor{"sdm33433clrmrikelm", "Red"};
    static constexpr TruckProperty<std::string> TruckBottomColor{"sdm33433clrmrikelbm", "Red"};
    static constexpr TruckProperty<int> TruckMiddleItem{"sdm3sx33clrmrikelbm", 0};
    static constexpr TruckProperty<int> TruckBottomItem{"bot3sx33clrmrikelbm", 0};
    static constexpr TruckProperty<int> TruckTopItem{"tot3sx33clrmrikelbm", 0};
    // Experience that completes the current level.
    static constexpr ReadOnlyProperty<int, xpToLevelUpOfCurrentLevel> XpToLevelUp{};

    // The job taken; JobID 0 means none, and the other fields then keep the last job's values.
    struct Job {
        static constexpr Property<std::string> Name{"tnasdas", ""};
        static constexpr Property<int> JobID{"cwerjoasd", 0};
        static constexpr Property<std::string> From{"jfoeasmd", ""};
        static constexpr Property<std::string> To{"joasdkalsd", ""};
        static constexpr Property<float> Reward{"rqwddnje", 1, {"job reward", usable::Finite, "1 is used"}};
        static constexpr Property<int> Km{"kaaaackkkkam", 0};
        static constexpr Property<std::int64_t> Time{
            "voovtmjb", 0, {"time the job was taken", usable::CalendarTicks, "0 is used"}};
    };

    // Bought flags: only ever set. Trucks and trailers share one set of names.
    static void SetTruckBought(const std::string& name);
    static bool GetTruckBought(const std::string& name);
    static void SetBoughtMiddleItem(const std::string& truck, int item);
    static bool GetBoughtMiddleItem(const std::string& truck, int item);
    static void SetBoughtBottomItem(const std::string& truck, int item);
    static bool GetBoughtBottomItem(const std::string& truck, int item);
    static void SetBoughtTopItem(const std::string& truck, int item);
    static bool GetBoughtTopItem(const std::string& truck, int item);
};

}  // namespace game
