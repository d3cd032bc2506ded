#pragma once

#include <vector>

#include "engine/core/persistent_singleton.h"
#include "meta/quests/base_daily_quest.h"
#include "meta/quests/daily_quests.h"
#include "meta/quests/event_subscriptions.h"

// Holds the day's quests for the whole run. Made in the first scene; once the player records are
// loaded it takes up the saved quests (or makes the day's five), and on every scene load it puts
// the quests that are still open back on the new scene's bus. Counts taken in play reach the disk
// with Save, at the end of a stage or a survival run.
class DailyQuestTracker : public engine::PersistentSingleton<DailyQuestTracker> {
  public:
    // The day's quests, in this order.
    static constexpr DailyQuestType kDaySet[] = {
        DailyQuestType::COMPLETE_ALL_QUEST, DailyQuestType::KILL_ENEMY,
        DailyQuestType::GET_FREE_COIN, DailyQuestType::COMPLETE_STAGE,
        DailyQuestType::VIEW_ADS_X2_REWARD};

    // The tracker on an object of its own in `scene` (a second one destroys itself).
    static DailyQuestTracker& Create(engine::Scene& scene);

    // One quest per saved record (records without a template are skipped), or a new day's set
    // when there are none.
    void MaintainDailyQuest();
    // Drops every quest and record and starts the day's set at 0; saved at once.
    void RefreshDailyQuest();
    // Open quests listen again and reload their counts; the tracker listens for a new day and
    // for the end of a stage or run.
    void Init();
    void SetProgressToDefault();
    // Every quest's count into the records, written to disk.
    void Save();
    // The pool's first template of the type, or null.
    static const DailyQuestTemplate* GetTemplate(DailyQuestType type);

    const std::vector<engine::Ref<BaseDailyQuest>>& Quests() const { return quests_; }
    BaseDailyQuest* Find(DailyQuestType type) const;

    void OnDestroy() override;

  protected:
    void OnFirstAwake() override;

  private:
    void OnSceneLoaded();
    BaseDailyQuest* CreateQuest(const DailyQuestTemplate& from);
    void DestroyQuests();

    std::vector<engine::Ref<BaseDailyQuest>> quests_;
    EventSubscriptions subscriptions_;
    int loadedListener_ = 0;
    bool started_ = false;
};
