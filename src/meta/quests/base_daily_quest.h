#pragma once

#include "data/game_enums.h"
#include "meta/quests/counted_goal.h"

// One of the day's quests: its type and the live count. It counts from its Init until it is
// claimed; its record in the player's daily quests holds what was saved.
class BaseDailyQuest : public CountedGoal {
  public:
    DailyQuestType type = DailyQuestType::COMPLETE_ALL_QUEST;

    void SetProgressToDefault() override;
    void Save() override;
    void FlushRecords() override;
    bool IsAlreadyClaimed() const;

  protected:
    bool IsFinished() const override { return IsAlreadyClaimed(); }
};
