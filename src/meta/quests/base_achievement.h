#pragma once

#include <cstdint>

#include "data/game_enums.h"
#include "engine/core/component.h"
#include "meta/quests/event_subscriptions.h"

// One achievement: its type and the live count. It counts until every milestone is claimed; its
// record in the player's achievements holds what was saved and the milestones claimed.
class BaseAchievement : public engine::Component {
  public:
    AchievementType type = AchievementType::KILL_ENEMY;
    int32_t progress = 0;

    virtual void Init() {}
    virtual void SetProgressToDefault();
    // The count into the record (added when missing), in memory.
    virtual void Save();
    virtual bool IsAlreadyCompleted() const;
    // Completed achievements count no more, and their records are left as they are.
    bool IsCounting() const { return !IsAlreadyCompleted(); }
    virtual void IncreaseProgress() { ++progress; }

    void FlushRecords();
    void Unsubscribe() { subscriptions_.Clear(); }
    void OnDestroy() override { Unsubscribe(); }

  protected:
    EventSubscriptions subscriptions_;
};
