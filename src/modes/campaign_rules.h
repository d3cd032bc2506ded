#pragma once

#include <string_view>

#include "data/game_enums.h"
#include "data/reward_data.h"

// The campaign's reward arithmetic, kept apart from the scene so every rule reads in one place.
namespace CampaignRules {

// Coins for reaching a combo count: 5 at exactly 10, 25 at 20, 35 at 25, 1 for every count
// from 26 on; nothing for any other count.
int ComboBonusCoins(int comboCount);

// The coins after a coin-bonus skill of `percent`: (percent / 100 + 1) × coins, to the
// nearest integer with halves to the even neighbour.
int ApplyCoinBonus(int coins, float percent);

// Stars the win panel lights for a difficulty: 1, 2 or 3 for Normal, Hard, Crazy.
int StarsForDifficulty(Difficulty difficulty);

// What a won stage grants. A first win at the difficulty gives a copy of the stage's first-time
// rewards with `coinTotal` added to its Coin entry (the first one, so the stage's coins are
// counted once), or appended as a Coin entry when the list has none; a repeated win, or a stage
// without first-time rewards at that difficulty, gives a single Coin reward of `coinTotal`.
RewardList WinRewards(std::string_view stageId, Difficulty difficulty, int coinTotal);

}  // namespace CampaignRules
