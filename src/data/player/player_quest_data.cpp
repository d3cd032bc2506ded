/*
 * Compares the player's quest, achievement and tutorial records with the static tables to tell
 * what can be claimed or is finished. The ready counts are worked out afresh on each call and are
 * 0 while their table is absent.
 */
#include "data/player/player_quest_data.h"

#include <algorithm>

#include "data/game_data.h"

int32_t _PlayerDailyQuestData::GetNumberReadyQuest() const {
    if (!GameData::staticDailyQuestData) return 0;
    return static_cast<int32_t>(std::count_if(items.begin(), items.end(), [](const auto& quest) {
        const auto data = GameData::staticDailyQuestData->GetData(quest.type);
        // A quest whose type has no table entry is not counted.
        return data && !quest.isClaimed && quest.progress >= data->value;
    }));
}

bool _PlayerDailyQuestData::IsAlreadyClaimed(DailyQuestType type) const {
    const auto it = std::find_if(items.begin(), items.end(),
                                 [&](const auto& quest) { return quest.type == type; });
    return it != items.end() && it->isClaimed;
}

namespace {

int32_t MilestoneCount(AchievementType type) {
    if (!GameData::staticAchievementData) return 0;
    const auto data = GameData::staticAchievementData->GetData(type);
    return data ? static_cast<int32_t>(data->milestones.size()) : 0;
}

}  // namespace

int32_t _PlayerAchievementData::GetNumberReadyAchievement() const {
    if (!GameData::staticAchievementData) return 0;
    return static_cast<int32_t>(std::count_if(items.begin(), items.end(), [](const auto& entry) {
        const auto& [type, a] = entry;
        // The number of claims made so far picks the milestone to test, so an achievement counts
        // once however many milestones its progress has passed.
        const auto milestone = GameData::staticAchievementData->GetMilestone(type, a.claimTimes);
        return milestone && a.progress >= milestone->requirement;
    }));
}

bool _PlayerAchievementData::IsAlreadyCompleted(AchievementType type) const {
    const PlayerAchievementData* a = Find(type);
    // With three milestones, claimTimes 2 is unfinished and 3 is complete.
    return a && a->claimTimes >= MilestoneCount(type);
}

bool _PlayerTutorialData::IsCompletedStep(TutorialType type) {
    // Asking about an unknown step stores it as false, which is why this is not const; nothing is
    // saved here.
    return items.try_emplace(type, false).first->second;
}

void _PlayerTutorialData::SetComplete(TutorialType type) {
    items[type] = true;
    Save();
}

void _PlayerTutorialData::SkipTutorial(TutorialType type) {
    SetComplete(type);
    Save();
}
