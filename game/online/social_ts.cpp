/*
 * Measures the saved career against a fixed table of thresholds and sends what is due to the game
 * services. Both scores go out on every signed-in call; then the table is walked, and a row is
 * sent once its test passes while its settings flag still reads 0. The flag is written by the
 * answer's callback, so the settings store carries the state from one call to the next.
 */
#include "game/online/social_ts.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "engine/settings/settings.h"
#include "game/persistence/keys.h"
#include "game/persistence/prefs.h"
#include "packages/buildconfig/build_settings.h"
#include "packages/gameservices/game_services.h"

namespace game {

namespace {

// The tests capture nothing, so they fit a plain function pointer and read the career at the
// moment of the call, not when the table is built.
struct Due {
    struct {
        std::string_view name;  // the identifier outside Android
        const char* flag;       // settings key, 1 once the services confirmed it
    } achievement;
    bool (*reached)();
};

// In the order they are tested.

const std::array<Due, 11> Table{{
    {{"ontheroad", Keys::OnTheRoadReported}, [] { return Prefs::CompetedJobs > 0; }},
    {{"enthusiastic", Keys::EnthusiasticReported}, [] { return Prefs::CompetedJobs >= 20; }},
    {{"workaholic", Keys::WorkaholicReported}, [] { return Prefs::CompetedJobs >= 50; }},
    {{"newbiedriver", Keys::NewbieDriverReported}, [] { return Prefs::DistanceDriven >= 1000; }},
    {{"traveler2", Keys::Traveler2Reported}, [] { return Prefs::DistanceDriven >= 5000; }},
    {{"kingoftheroads", Keys::KingOfTheRoadsReported}, [] { return Prefs::DistanceDriven >= 10000; }},
    {{"beginner", Keys::BeginnerReported}, [] { return Prefs::Level >= 3; }},
    {{"trucker2", Keys::Trucker2Reported}, [] { return Prefs::Level >= 7; }},
    {{"expert", Keys::ExpertReported}, [] { return Prefs::Level >= 12; }},
    {{"businessman", Keys::BusinessmanReported}, [] { return Prefs::MoneyEarnt >= 200000; }},
    {{"wealthy", Keys::WealthyReported}, [] { return Prefs::MoneyEarnt >= 500000; }},
}};

}  // namespace

void SocialTs(bool onAndroid) {
    auto& services = gameservices::GameServices::Instance();
    if (!services.localUser().authenticated) return;
    // The answer is ignored because the score is a running total: the next call sends the current
    // figure whether or not this one arrived.
    services.ReportScore(Prefs::CompetedJobs, std::string(buildconfig::kJobsLeaderboardId), [](bool) {});
    services.ReportScore(Prefs::DistanceDriven, std::string(buildconfig::kDistanceLeaderboardId), [](bool) {});
    for (const Due& d : Table) {
        // Several rows can be due in one call: with 20 jobs done, both the first and the second
        // row pass.
        if (!d.reached() || engine::Settings::GetInt(d.achievement.flag) != 0) continue;
        const char* flag = d.achievement.flag;
        // The callback copies only the key pointer, which refers to a constant string, so it stays
        // valid even if the answer comes after this function has returned.
        services.ReportProgress(std::string(buildconfig::AchievementId(d.achievement.name, onAndroid)), 100,
                                [flag](bool ok) {
                                    if (ok) engine::Settings::SetInt(flag, 1);
                                });
    }
}

}  // namespace game
