/*
 * Fills the company page's labels from Prefs each time the page is enabled. The figures are read
 * once at that moment, so a change made while the page is open shows only after it is enabled
 * again.
 */
#include "game/jobs/company_stats.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/core/registry.h"
#include "engine/ui/text.h"
#include "game/cockpit/scene_paths.h"
#include "game/persistence/prefs.h"
#include "game/persistence/ts_tools.h"

namespace game {

namespace {

// The names ownership is stored under; "Refrigerated " keeps its trailing blank.
constexpr std::array<const char*, 7> Trucks{"Renault", "Daf", "Iveco", "Volvo", "Ford", "Mercedes", "Scania"};
constexpr std::array<const char*, 12> Trailers{"CurtainSide", "Container", "FoodTank",       "CementTank",
                                               "Refrigerated ", "Woods",   "FlatBed",        "CarTransporter",
                                               "OpenTop",     "Gooseneck", "Tipper",         "Overweight"};

// Counts the names whose bought flag is set. Trucks and trailers share GetTruckBought, so a name
// must not appear in both lists. With two trucks owned the page shows "2/7", and the second number
// follows the length of the list.
template <std::size_t N>
int owned(const std::array<const char*, N>& names) {
    return static_cast<int>(std::count_if(names.begin(), names.end(), [](const char* n) { return Prefs::GetTruckBought(n); }));
}

}  // namespace

void CompanyStats::OnEnable() {
    // A label missing from the page is skipped, so the others are still filled.
    auto set = [this](const char* path, const std::string& text) {
        if (auto* label = ComponentAt<engine::Text>(gameObject(), path)) label->text = text;
    };
    set("Content/Name", Prefs::Player);
    set("Content/Vals/TrucksVal", std::to_string(owned(Trucks)) + "/" + std::to_string(Trucks.size()));
    set("Content/Vals/TrailersVal", std::to_string(owned(Trailers)) + "/" + std::to_string(Trailers.size()));
    set("Content/Vals/JobsVal", std::to_string(Prefs::CompetedJobs.get()));
    set("Content/Vals/MoneyEarnedVal", TsTools::MoneyStr(Prefs::MoneyEarnt));
    set("Content/Vals/MoneySpentVal", TsTools::MoneyStr(Prefs::MoneySpent));
    set("Content/Vals/DistanceDrivenVal", TsTools::NumberStr(static_cast<float>(Prefs::DistanceDriven.get())) + " KM");
    set("Content/Xp", std::to_string(Prefs::Xp.get()) + " / " + std::to_string(Prefs::XpToLevelUp.get()) + " XP");
    set("Content/Lvl", "Lvl " + std::to_string(Prefs::Level.get()));
}

LH_REGISTER_COMPONENT(CompanyStats, t) {}

}  // namespace game
