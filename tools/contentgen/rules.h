#pragma once

#include <cstddef>

// The game rules that shape the generated tables (enumeration values, the enemy level of a stage).

namespace contentgen {

inline constexpr int kHighestEnemyLevel = 20;
inline constexpr std::size_t kDifficultyCount = 3;  // Normal, Hard, Crazy

// RewardType values used when building reward lists.
inline constexpr int kRewardCoin = 0;
inline constexpr int kRewardGem = 1;
inline constexpr int kRewardExp = 2;
inline constexpr int kRewardMedal = 4;

// A member of RewardType: a reward of any other value is never granted.
bool IsRewardType(int type);
// RewardType members that give a gun, and the gun id each gives; -1 for other types.
int GunOfReward(int type);
// A member of WayToObtain (Coin 0, Gem 1, Medal 2, DailyQuest 4).
bool IsWayToObtain(int way);
// A member of RankBenefitType (MaxHpPackIngame 0, BonusCoin 1, BonusExp 2).
bool IsRankBenefitType(int type);

// The enemy level of a stage at a difficulty: its base level, +2 on Hard, +7 on Crazy, clamped to
// 1..20.
int StageEnemyLevel(int baseLevel, int difficulty);

}  // namespace contentgen
