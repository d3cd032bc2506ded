#pragma once

#include <string>

#include "data/game_enums.h"
#include "data/reward_data.h"
#include "framework/event_payload.h"

// One row of the daily quest list.
struct CellViewDailyQuestData {
    DailyQuestType type = DailyQuestType::COMPLETE_ALL_QUEST;
    std::string title, description;
    bool isClaimed = false;
    int32_t progress = 0, target = 0;
    RewardList rewards;
};

// One row of the achievement list: the milestone now open (the last one once completed).
struct CellViewAchievementData {
    AchievementType type = AchievementType::KILL_ENEMY;
    bool isCompleted = false;
    std::string title, description;
    int32_t progress = 0, target = 0;
    RewardList rewards;
};

FRAMEWORK_EVENT_PAYLOAD(ClaimDailyQuestReward, CellViewDailyQuestData);  // the row claimed
FRAMEWORK_EVENT_PAYLOAD(ClaimAchievementReward, CellViewAchievementData);

namespace quest_rows {

// The day's rows, in record order.
std::vector<CellViewDailyQuestData> DailyRows();
// Every achievement, not completed before completed, ready before not ready, then by type.
std::vector<CellViewAchievementData> AchievementRows();
// The row of one achievement as its record stands.
CellViewAchievementData AchievementRow(AchievementType type);

}  // namespace quest_rows
