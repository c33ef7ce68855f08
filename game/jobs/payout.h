#pragma once
// What a delivery pays: the reward, the bonus for parking by hand and the deduction for
// cargo damage, in money and experience; and the levels the experience raises.
namespace game {

struct Payout {
    float reward = 0, park = 0, damage = 0, total = 0;
    float rewardXp = 0, parkXp = 0, damageXp = 0, totalXp = 0;
};

// cargoCondition 1 is intact; below 0 counts as 0, so damage costs at most a fifth of the reward.
Payout ComputePayout(float reward, float cargoCondition, bool autoPark);

struct LevelGain {
    int level = 1;
    int xp = 0;
    int levelsRaised = 0;
};

// Every level gained is measured against the requirement of the level the player had.
LevelGain GainExperience(int level, int xp, int requirement, float gained);

}  // namespace game
