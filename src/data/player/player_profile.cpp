/*
 * Adds experience to the player's profile, looks up in the rank table which level the new total
 * reaches, and pays each level crossed through RewardUtils before saving.
 */
#include "data/player/player_profile.h"

#include "data/game_data.h"
#include "data/player/record_feedback.h"
#include "data/player/reward_utils.h"
#include "engine/text/format.h"

void _PlayerProfile::ReceiveExp(int32_t n) {
    if (n <= 0) return;
    exp = SaturatingAdd(exp, n);
    if (GameData::staticRankData) {
        const int32_t reached = GameData::staticRankData->GetLevelByExp(exp);
        if (reached > level) {
            const int32_t from = level;
            // Raised before the rewards are paid, because an Exp reward calls ReceiveExp again and
            // would otherwise pay the same levels twice.
            level = reached;
            RecordFeedback::PostResourceEvent<framework::EventID::LevelUp>(n);
            // Every level passed pays its own rewards, also when one gain passes several; the
            // popup shows them all as granted (an owned gun as its gems).
            RewardList granted;
            // Going from level 2 to level 4 pays 3 and then 4.
            for (int32_t passed = from + 1; passed <= reached; ++passed) {
                auto rank = GameData::staticRankData->GetData(passed);
                if (!rank) continue;
                // Receive rewrites entries in place, so it works on this copy.
                RewardList rewards = rank->rewards;
                RewardUtils::Receive(rewards);
                granted.insert(granted.end(), rewards.begin(), rewards.end());
            }
            RecordFeedback::ShowRewardPopup(
                granted, engine::Format("RANK UP TO LEVEL {0}\n<color=yellow>{1}</color>", reached,
                                        _StaticRankData::GetRankName(reached)));
        }
    }
    Save();
    RecordFeedback::PostResourceEvent<framework::EventID::ReceiveExp>(n);
}
