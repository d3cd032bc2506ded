/*
 * Turns the player's quest and achievement records, joined with their static definitions, into the
 * plain row structs the lists draw. Each call builds its rows afresh from GameData, so a row is a
 * snapshot that does not follow later changes to the record. Missing tables give an empty list or
 * a default row.
 */
#include "meta/quests/quest_rows.h"

#include <algorithm>

#include "data/game_data.h"
#include "engine/text/case.h"
#include "engine/text/format.h"

namespace quest_rows {

namespace {

CellViewAchievementData RowOf(const StaticAchievementData& data) {
    const PlayerAchievementData* record =
        GameData::playerAchievements ? GameData::playerAchievements->Find(data.type) : nullptr;
    const int32_t milestones = static_cast<int32_t>(data.milestones.size());
    // claimTimes is the index of the open milestone, held at the last one when all are claimed: of
    // 3 milestones, claimTimes 1 gives index 1 and claimTimes 3 gives 2. The inner max keeps the
    // upper bound at 0 for an empty list, because clamp needs low <= high.
    const int32_t current =
        std::clamp(record ? record->claimTimes : 0, 0, std::max(milestones - 1, 0));
    CellViewAchievementData row;
    row.type = data.type;
    row.title = engine::ToUpperInvariant(data.title);
    row.progress = record ? record->progress : 0;
    row.isCompleted = record && record->claimTimes >= milestones;
    if (milestones > 0) {
        const AchievementMilestone& milestone = data.milestones[static_cast<size_t>(current)];
        row.target = milestone.requirement;
        row.rewards = milestone.rewards;
    }
    row.description = engine::Format(data.description, engine::Format("{0:n0}", row.target));
    return row;
}

}  // namespace

std::vector<CellViewDailyQuestData> DailyRows() {
    std::vector<CellViewDailyQuestData> rows;
    if (!GameData::playerDailyQuests || !GameData::staticDailyQuestData) return rows;
    for (const PlayerDailyQuestData& record : GameData::playerDailyQuests->items) {
        const auto data = GameData::staticDailyQuestData->GetData(record.type);
        // A record whose type has no definition gets no row, so there may be fewer rows than
        // records.
        if (!data) continue;
        rows.push_back({record.type, engine::ToUpperInvariant(data->title),
                        engine::Format(data->description, engine::Format("{0:n0}", data->value)),
                        record.isClaimed, record.progress, data->value, data->rewards});
    }
    return rows;
}

std::vector<CellViewAchievementData> AchievementRows() {
    std::vector<CellViewAchievementData> rows;
    if (!GameData::staticAchievementData || !GameData::playerAchievements) return rows;
    for (const StaticAchievementData& data :
         GameData::staticAchievementData->SortByState(*GameData::playerAchievements))
        rows.push_back(RowOf(data));
    return rows;
}

CellViewAchievementData AchievementRow(AchievementType type) {
    const auto data = GameData::staticAchievementData
                          ? GameData::staticAchievementData->GetData(type)
                          : std::nullopt;
    return data ? RowOf(*data) : CellViewAchievementData{type};
}

}  // namespace quest_rows
