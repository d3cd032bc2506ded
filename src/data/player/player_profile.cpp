#include "data/player/player_profile.h"

#include "data/game_data.h"
#include "data/player/record_feedback.h"
#include "data/player/reward_utils.h"
#include "data/profile/profile_manager.h"
#include "engine/text/format.h"

void _PlayerProfile::ReceiveExp(int32_t n) {
    if (n <= 0) return;
    ProfileBatch batch;  // the experience, the level and the rank rewards together
    exp = SaturatingAdd(exp, n);
    if (GameData::staticRankData) {
        const int32_t reached = GameData::staticRankData->GetLevelByExp(exp);
        if (reached > level) {
            level = reached;
            RecordFeedback::PostResourceEvent(framework::EventID::LevelUp, n);
            if (auto rank = GameData::staticRankData->GetData(reached)) {
                RewardUtils::Receive(rank->rewards);
                RecordFeedback::ShowRewardPopup(
                    rank->rewards, engine::Format("RANK UP TO LEVEL {0}\n<color=yellow>{1}</color>",
                                                  reached, _StaticRankData::GetRankName(reached)));
            }
        }
    }
    Save();
    RecordFeedback::PostResourceEvent(framework::EventID::ReceiveExp, n);
}
