#pragma once

#include <cstdint>

#include "data/game_enums.h"
#include "engine/core/component.h"
#include "meta/quests/event_subscriptions.h"

// One of the day's quests: its type and the live count. It counts from its Init until it is
// claimed; its record in the player's daily quests holds what was saved.
class BaseDailyQuest : public engine::Component {
  public:
    DailyQuestType type = DailyQuestType::COMPLETE_ALL_QUEST;
    int32_t progress = 0;

    // Registers the listeners on the active scene's bus (the base counts nothing).
    virtual void Init() {}
    // The count from the record (0 without one).
    virtual void SetProgressToDefault();
    // The count into the record, in memory; FlushRecords writes the records to disk.
    virtual void Save();
    virtual bool IsAlreadyClaimed() const;
    // Claimed quests count no more, and their records are left as claimed.
    bool IsCounting() const { return !IsAlreadyClaimed(); }
    virtual void IncreaseProgress() { ++progress; }

    void FlushRecords();
    // Stops counting at once.
    void Unsubscribe() { subscriptions_.Clear(); }
    void OnDestroy() override { Unsubscribe(); }

  protected:
    EventSubscriptions subscriptions_;
};
