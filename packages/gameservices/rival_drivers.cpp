/*
 * Holds a fixed table of rivals and picks the figure of a rival that counts on a given board.
 */
#include "packages/gameservices/rival_drivers.h"

#include <array>

#include "packages/buildconfig/build_settings.h"

namespace gameservices {

namespace {
// Jobs and distance both rise from row to row, so the rivals stand in the same order on both
// boards.
constexpr std::array<RivalDriver, 8> kRivals{{
    {"rival-wang", "王师傅", 0xC0392B, 3, 640},
    {"rival-li", "李大壮", 0x27AE60, 8, 1700},
    {"rival-zhang", "张建国", 0x2980B9, 15, 3100},
    {"rival-liu", "刘晓东", 0x8E44AD, 24, 5200},
    {"rival-chen", "陈志强", 0xD35400, 37, 7900},
    {"rival-zhao", "赵铁柱", 0x16A085, 52, 11200},
    {"rival-sun", "孙浩", 0xF1C40F, 75, 16000},
    {"rival-zhou", "周长途", 0x7F8C8D, 110, 23500},
}};
}  // namespace

std::span<const RivalDriver> RivalDrivers() { return kRivals; }

// Leaves value untouched when it returns false, so check the result before reading it.
bool RivalScore(const RivalDriver& rival, std::string_view leaderboardId, std::int64_t& value) {
    if (leaderboardId == buildconfig::kJobsLeaderboardId) value = rival.jobs;
    else if (leaderboardId == buildconfig::kDistanceLeaderboardId) value = rival.km;
    else return false;
    return true;
}

}  // namespace gameservices
