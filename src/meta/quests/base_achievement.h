#pragma once

#include "data/game_enums.h"
#include "meta/quests/counted_goal.h"

// One achievement: its type and the live count. It counts until every milestone is claimed; its
// record in the player's achievements holds what was saved and the milestones claimed.
class BaseAchievement : public CountedGoal {
  public:
    AchievementType type = AchievementType::KILL_ENEMY;

    void SetProgressToDefault() override;
    // The count into the record (added when missing), in memory.
    void Save() override;
    void FlushRecords() override;
    bool IsAlreadyCompleted() const;

  protected:
    bool IsFinished() const override { return IsAlreadyCompleted(); }
};
