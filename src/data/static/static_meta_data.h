#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "data/static/static_records.h"
#include "data/static/static_tables_base.h"

class _PlayerAchievementData;

// "JSON/Static Data/static_rambo_data": character id -> character.
class _StaticRamboData : public StaticKeyedTable<int32_t, StaticRamboData> {
  public:
    using StaticKeyedTable::StaticKeyedTable;
};

// "JSON/Static Data/static_booster_data": booster type -> booster.
class _StaticBoosterData : public StaticKeyedTable<BoosterType, StaticBoosterData> {
  public:
    using StaticKeyedTable::StaticKeyedTable;
};

// "JSON/Static Data/static_rambo_skill_data": every skill-tree node.
class _StaticRamboSkillData : public StaticListTable<StaticRamboSkillData> {
  public:
    using StaticListTable::StaticListTable;

    // The first skill with the id, or nothing.
    std::optional<StaticRamboSkillData> GetData(int32_t id) const;
};

// "JSON/Static Data/static_daily_quest_data".
class _StaticDailyQuestData : public StaticListTable<StaticDailyQuestData> {
  public:
    using StaticListTable::StaticListTable;

    // The first quest of the type, or nothing.
    std::optional<StaticDailyQuestData> GetData(DailyQuestType type) const;
};

// "JSON/Static Data/static_achievement_data".
class _StaticAchievementData : public StaticListTable<StaticAchievementData> {
  public:
    using StaticListTable::StaticListTable;

    // The first achievement of the type, or nothing.
    std::optional<StaticAchievementData> GetData(AchievementType type) const;
    // Milestone `index` (0-based) of the achievement; nothing when out of range or unknown.
    std::optional<AchievementMilestone> GetMilestone(AchievementType type, int32_t index) const;
    // The achievements screen's order, as copies with isReady and isCompleted set from the
    // player's records: not completed first, then ready first, then by type.
    std::vector<StaticAchievementData> SortByState(const _PlayerAchievementData& records) const;
};

// "JSON/Static Data/static_free_gift_data": one reward list per gift day.
class _StaticFreeGiftData : public StaticListTable<RewardList> {
  public:
    using StaticListTable::StaticListTable;

    // The rewards of a 1-based gift day; a day beyond the list gives the last day's. Nothing for
    // a day below 1 or an empty table.
    std::optional<RewardList> GetRewards(int32_t day) const;
};
