#pragma once

#include <cstddef>

#include "data/game_enums.h"
#include "framework/static_value.h"

// The game rules that shape the generated tables. Enumerations and ids are the game's own
// (src/data); the checks here tell whether a number read from curves.json names one of them.

namespace contentgen {

inline constexpr int kHighestEnemyLevel = framework::StaticValue::MAX_LEVEL_ENEMY;
inline constexpr std::size_t kDifficultyCount = ::kDifficultyCount;

// A member of RewardType: a reward of any other value is never granted.
bool IsRewardType(int type);
// The gun id a reward type gives; -1 for types that give no gun.
int GunOfReward(int type);
// A member of WayToObtain.
bool IsWayToObtain(int way);
// A member of RankBenefitType.
bool IsRankBenefitType(int type);

// The enemy level of a stage at a difficulty, as the game computes it from the base level.
int StageEnemyLevel(int baseLevel, int difficulty);

}  // namespace contentgen
