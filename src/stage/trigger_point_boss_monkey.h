#pragma once

#include "stage/trigger_point_boss.h"

// The monkey's arena trigger: besides the base, it hands the boss where its minions come from
// and the bounds they spread between.
class TriggerPointBossMonkey : public TriggerPointBoss {
  public:
    engine::Ref<engine::GameObject> minionSpawnPoint, minionMostLeftPoint, minionMostRightPoint;

  protected:
    void PrepareBoss(BaseEnemy& boss) override;
};
