#pragma once

#include <vector>

#include "engine/core/persistent_singleton.h"
#include "meta/quests/achievements.h"
#include "meta/quests/base_achievement.h"
#include "meta/quests/event_subscriptions.h"

// Holds every achievement for the whole run, as DailyQuestTracker holds the day's quests.
class AchievementTracker : public engine::PersistentSingleton<AchievementTracker> {
  public:
    static AchievementTracker& Create(engine::Scene& scene);

    // One object per template, its count from the records.
    void CreateAchievements();
    // Achievements not yet completed listen again and reload their counts.
    void Init();
    void SetProgressToDefault();
    void Save();

    const std::vector<engine::Ref<BaseAchievement>>& Achievements() const { return achievements_; }
    BaseAchievement* Find(AchievementType type) const;

    void OnDestroy() override;

  protected:
    void OnFirstAwake() override;

  private:
    void OnSceneLoaded();

    std::vector<engine::Ref<BaseAchievement>> achievements_;
    EventSubscriptions subscriptions_;
    int loadedListener_ = 0;
    bool started_ = false;
};
