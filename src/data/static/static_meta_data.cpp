/*
 * Finds skills, daily quests, achievements and gift rewards by scanning their lists, and merges
 * the achievement table with the player's records for display. Results are copies, so the flags
 * SortByState sets do not reach the shared table.
 */
#include "data/static/static_meta_data.h"

#include <algorithm>
#include <tuple>

#include "data/player/player_quest_data.h"

std::optional<StaticRamboSkillData> _StaticRamboSkillData::GetData(int32_t id) const {
    return CopyOfFirst([&](const auto& s) { return s.id == id; });
}

std::optional<StaticDailyQuestData> _StaticDailyQuestData::GetData(DailyQuestType type) const {
    return CopyOfFirst([&](const auto& q) { return q.type == type; });
}

std::optional<StaticAchievementData> _StaticAchievementData::GetData(AchievementType type) const {
    return CopyOfFirst([&](const auto& a) { return a.type == type; });
}

std::optional<AchievementMilestone> _StaticAchievementData::GetMilestone(AchievementType type,
                                                                         int32_t index) const {
    const auto* achievement = FindFirst([&](const auto& a) { return a.type == type; });
    if (!achievement || index < 0 || static_cast<size_t>(index) >= achievement->milestones.size())
        return std::nullopt;
    return achievement->milestones[static_cast<size_t>(index)];
}

std::vector<StaticAchievementData> _StaticAchievementData::SortByState(
    const _PlayerAchievementData& records) const {
    std::vector<StaticAchievementData> sorted = items_;
    for (StaticAchievementData& a : sorted) {
        const PlayerAchievementData* record = records.Find(a.type);
        const int32_t milestones = static_cast<int32_t>(a.milestones.size());
        const int32_t claimed = record ? record->claimTimes : 0;
        // The number of claims is also the index of the next milestone. With 3 milestones, 1 claim
        // selects index 1 and 3 claims stay at index 2. The inner max keeps the upper bound at 0
        // for an empty list, as clamp needs bounds in order.
        const int32_t current = std::clamp(claimed, 0, std::max(milestones - 1, 0));
        const int32_t requirement =
            milestones > 0 ? a.milestones[static_cast<size_t>(current)].requirement : 0;
        const int32_t progress = record ? record->progress : 0;
        // Without a player record an achievement is not completed, whatever its milestones.
        a.isCompleted = record && record->claimTimes >= milestones;
        a.isReady = requirement <= progress && !a.isCompleted;
    }
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
        // False sorts before true, so isReady is negated to bring ready entries forward. The
        // stable sort keeps file order among equal keys.
        return std::tuple(a.isCompleted, !a.isReady, a.type) <
               std::tuple(b.isCompleted, !b.isReady, b.type);
    });
    return sorted;
}

std::optional<RewardList> _StaticFreeGiftData::GetRewards(int32_t day) const {
    if (day < 1 || items_.empty()) return std::nullopt;
    // With 7 lists, day 9 gives min(9, 7) - 1 = 6, the last one. The empty check above matters
    // because 0 - 1 would wrap in size_t.
    return items_[std::min(static_cast<size_t>(day), items_.size()) - 1];
}
