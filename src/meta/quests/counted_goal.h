#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "meta/quests/event_subscriptions.h"

// What a daily quest and an achievement share: a live count kept in the player's records, the
// event subscriptions that raise it, and the end (claimed, completed) after which it counts no
// more.
class CountedGoal : public engine::Component {
  public:
    int32_t progress = 0;

    // Registers the listeners on the active scene's bus (the base counts nothing).
    virtual void Init() {}
    // The count from the record (0 without one).
    virtual void SetProgressToDefault() = 0;
    // The count into the record, in memory; FlushRecords writes the records to disk.
    virtual void Save() = 0;
    virtual void FlushRecords() = 0;
    // Finished goals count no more, and their records are left as they are.
    bool IsCounting() const { return !IsFinished(); }
    virtual void IncreaseProgress() { ++progress; }

    // Stops counting at once.
    void Unsubscribe() { subscriptions_.Clear(); }
    void OnDestroy() override { Unsubscribe(); }

  protected:
    virtual bool IsFinished() const = 0;

    EventSubscriptions subscriptions_;
};
