/*
 * Works out the coins and stars of a campaign stage and records a won one. WinRewards asks
 * MapUtils whether the stage has been passed, while SaveWin unlocks that progress, so the rewards
 * must be worked out before the win is saved. The list WinRewards returns is the one SaveWin takes
 * and updates.
 */
#include "modes/campaign_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "data/game_data.h"
#include "data/player/map_utils.h"
#include "data/player/player_record.h"
#include "data/player/reward_utils.h"
#include "data/profile/profile_manager.h"
#include "engine/core/math.h"

namespace CampaignRules {

int ComboBonusCoins(int comboCount) {
    switch (comboCount) {
        case 10:
            return 5;
        case 20:
            return 25;
        case 25:
            return 35;
        default:
            return comboCount >= 26 ? 1 : 0;
    }
}

int ApplyCoinBonus(int coins, float percent) {
    // With 10 coins and 25 percent this is 12.5, which rounds to the even 12.
    const double bonus = (static_cast<double>(percent) / 100.0 + 1.0) * coins;
    // std::clamp would let a NaN through to the integer conversion, so the coins are returned
    // unchanged.
    if (!(bonus == bonus)) return coins;  // a NaN bonus
    return engine::mathf::RoundToInt(std::clamp<double>(bonus, std::numeric_limits<int32_t>::min(),
                                                        std::numeric_limits<int32_t>::max()));
}

int AddCoins(int coins, int64_t amount) {
    return SaturatingAdd(coins, amount);
}

int StarsForDifficulty(Difficulty difficulty) {
    // Clamping first keeps the result within 1 to 3 even for an enum value outside the three
    // difficulties.
    return std::clamp(static_cast<int>(difficulty), 0, 2) + 1;
}

RewardList WinRewards(std::string_view stageId, Difficulty difficulty, int coinTotal) {
    if (!MapUtils::IsStagePassed(stageId, difficulty))
        if (std::optional<RewardList> first = MapUtils::GetFirstTimeRewards(stageId, difficulty)) {
            RewardList rewards = std::move(*first);
            auto coin = std::find_if(rewards.begin(), rewards.end(), [](const RewardData& r) {
                return r.type == RewardType::Coin;
            });
            // An entry of 100 with 40 coins earned becomes 140.
            if (coin != rewards.end())
                coin->value = SaturatingAdd(coin->value, coinTotal);
            else
                rewards.push_back({RewardType::Coin, coinTotal});
            return rewards;
        }
    return {{RewardType::Coin, coinTotal}};
}

void SaveWin(const StageData& stage, RewardList& rewards) {
    // The batch must live to the end of the function, since that is what joins the writes below
    // into one commit.
    ProfileBatch batch;
    MapUtils::UnlockCampaignProgress(stage);
    if (!GameData::isUseRevive && GameData::playerCampaignPerfectProgress &&
        !MapUtils::IsTestStage(stage.id))
        GameData::playerCampaignPerfectProgress->MarkPerfect(stage.id, stage.difficulty);
    RewardUtils::Receive(rewards);
}

}  // namespace CampaignRules
