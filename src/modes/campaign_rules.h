#pragma once

#include <cstdint>
#include <string_view>

#include "data/game_enums.h"
#include "data/reward_data.h"
#include "data/stage_data.h"

// The campaign's reward arithmetic, kept apart from the scene so every rule reads in one place.
namespace CampaignRules {

// Coins for reaching a combo count: 5 at exactly 10, 25 at 20, 35 at 25, 1 for every count
// from 26 on; nothing for any other count.
int ComboBonusCoins(int comboCount);

// The coins after a coin-bonus skill of `percent`: (percent / 100 + 1) × coins, to the
// nearest integer with halves to the even neighbour, held within the int32 range.
int ApplyCoinBonus(int coins, float percent);

// A coin count plus `amount`, held within the int32 range the records store.
int AddCoins(int coins, int64_t amount);

// Stars the win panel lights for a difficulty: 1, 2 or 3 for Normal, Hard, Crazy.
int StarsForDifficulty(Difficulty difficulty);

// What a won stage grants. A first win at the difficulty gives a copy of the stage's first-time
// rewards with `coinTotal` added to its Coin entry (the first one, so the stage's coins are
// counted once), or appended as a Coin entry when the list has none; a repeated win, or a stage
// without first-time rewards at that difficulty, gives a single Coin reward of `coinTotal`.
// Sums stop at the int32 limits.
RewardList WinRewards(std::string_view stageId, Difficulty difficulty, int coinTotal);

// Records a won stage as one commit of the store: its progress flag (the stars), its perfect flag
// when no revive was used, and every reward, with the level-ups and rank rewards that experience
// brings. `rewards` is updated as RewardUtils::Receive updates it (an owned gun becomes its gems).
void SaveWin(const StageData& stage, RewardList& rewards);

}  // namespace CampaignRules
