#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "data/game_enums.h"
#include "data/player/player_record.h"

struct PlayerDailyQuestData {
    DailyQuestType type = DailyQuestType::COMPLETE_ALL_QUEST;
    int32_t progress = 0;
    bool isClaimed = false;

    bool operator==(const PlayerDailyQuestData&) const = default;
};
ENGINE_JSON_RECORD(PlayerDailyQuestData, type, progress, isClaimed)

// Today's quests: "player_daily_quest_data".
class _PlayerDailyQuestData
    : public ContainerRecord<_PlayerDailyQuestData, &UserProfile::playerDailyQuestData,
                             std::vector<PlayerDailyQuestData>> {
  public:
    static constexpr const char* kTemplatePath = "JSON/New Player Data/new_player_daily_quest_data";

    // Quests not claimed whose progress reaches their type's target in the quest table.
    int32_t GetNumberReadyQuest() const;
    // Whether the first quest of the type is claimed; false without one.
    bool IsAlreadyClaimed(DailyQuestType type) const;
};

struct PlayerAchievementData {
    AchievementType type = AchievementType::KILL_ENEMY;
    int32_t claimTimes = 0;  // milestones already claimed
    int32_t progress = 0;
    bool isReady = false;

    bool operator==(const PlayerAchievementData&) const = default;
};
ENGINE_JSON_RECORD(PlayerAchievementData, type, claimTimes, progress, isReady)

// Achievement progress: "player_achievement_data", type -> progress.
class _PlayerAchievementData
    : public ContainerRecord<_PlayerAchievementData, &UserProfile::playerAchievementData,
                             std::map<AchievementType, PlayerAchievementData>> {
  public:
    static constexpr const char* kTemplatePath = "JSON/New Player Data/new_player_achievement_data";

    // Achievements with a milestone left whose progress reaches that milestone's requirement.
    int32_t GetNumberReadyAchievement() const;
    // Present and every milestone claimed.
    bool IsAlreadyCompleted(AchievementType type) const;
};

// Tutorials completed: "player_tutorial_data", tutorial -> done.
class _PlayerTutorialData
    : public ContainerRecord<_PlayerTutorialData, &UserProfile::playerTutorialData,
                             std::map<TutorialType, bool>> {
  public:
    static constexpr const char* kTemplatePath = "JSON/New Player Data/new_player_tutorial_data";

    // The flag; an absent tutorial is added as not done (in memory, not saved).
    bool IsCompletedStep(TutorialType type);
    // Done (added if absent); saves.
    void SetComplete(TutorialType type);
    // SetComplete, and saves again.
    void SkipTutorial(TutorialType type);
};
