/*
 * Works out a delivery's pay and the levels its experience brings, from the arguments alone and
 * without touching the save.
 */
#include "game/jobs/payout.h"

#include <algorithm>

namespace game {

namespace {

constexpr float ParkingBonus = 100;

}  // namespace

Payout ComputePayout(float reward, float cargoCondition, bool autoPark) {
    Payout p;
    p.reward = reward;
    p.rewardXp = reward / 6;
    p.park = p.parkXp = autoPark ? 0 : ParkingBonus;
    // A reward of 1000 at condition 0.5 gives -200 * 0.5 = -100.
    p.damage = cargoCondition < 1 ? -(reward / 5) * (1 - std::max(cargoCondition, 0.0f)) : 0;
    p.damageXp = p.damage / 3;
    p.total = p.reward + p.park + p.damage;
    p.totalXp = p.park + p.rewardXp + p.damageXp;
    return p;
}

LevelGain GainExperience(int level, int xp, int requirement, float gained) {
    const int e = static_cast<int>(gained);  // truncated toward zero
    const int sum = xp + e;
    // At level 4 with 80 xp, requirement 100 and 250 gained, the sum 330 gives level 7 with 30
    // left.
    const int k = requirement > 0 ? sum / requirement : 0;
    if (k >= 1) return {level + k, sum % requirement, k};
    return {level, sum, 0};
}

}  // namespace game
