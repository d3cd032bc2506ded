/*
 * Ties the live counts of both goal families to the player's records in GameData: loading copies a
 * record's progress into the component, Save copies it back in memory, and FlushRecords saves the
 * whole store. Without a store, loads give 0 and saves do nothing.
 */
#include <algorithm>

#include "data/game_data.h"
#include "meta/quests/base_achievement.h"
#include "meta/quests/base_daily_quest.h"

namespace {

// The pointer leads into the items list, so use it before records are added or cleared.
PlayerDailyQuestData* DailyRecord(DailyQuestType type) {
    if (!GameData::playerDailyQuests) return nullptr;
    auto& items = GameData::playerDailyQuests->items;
    const auto it = std::find_if(items.begin(), items.end(),
                                 [&](const PlayerDailyQuestData& q) { return q.type == type; });
    return it == items.end() ? nullptr : &*it;
}

}  // namespace

void BaseDailyQuest::SetProgressToDefault() {
    const PlayerDailyQuestData* record = DailyRecord(type);
    progress = record ? record->progress : 0;
}

void BaseDailyQuest::Save() {
    // Unlike an achievement, a quest without a record is not given one.
    if (PlayerDailyQuestData* record = DailyRecord(type)) record->progress = progress;
}

bool BaseDailyQuest::IsAlreadyClaimed() const {
    return GameData::playerDailyQuests && GameData::playerDailyQuests->IsAlreadyClaimed(type);
}

void BaseDailyQuest::FlushRecords() {
    if (GameData::playerDailyQuests) GameData::playerDailyQuests->Save();
}

void BaseAchievement::SetProgressToDefault() {
    const PlayerAchievementData* record =
        GameData::playerAchievements ? GameData::playerAchievements->Find(type) : nullptr;
    progress = record ? record->progress : 0;
}

void BaseAchievement::Save() {
    if (!GameData::playerAchievements) return;
    // An existing entry is kept, so its other fields survive; a new one still needs its type
    // filled in.
    auto [it, added] = GameData::playerAchievements->items.try_emplace(type);
    if (added) it->second.type = type;
    it->second.progress = progress;
}

bool BaseAchievement::IsAlreadyCompleted() const {
    return GameData::playerAchievements && GameData::playerAchievements->IsAlreadyCompleted(type);
}

void BaseAchievement::FlushRecords() {
    if (GameData::playerAchievements) GameData::playerAchievements->Save();
}
