#pragma once

#include "stage/trigger_point_boss.h"

// The professor's arena: he also learns where his reinforcements come in, one point by each wall.
class TriggerPointBossProfessor : public TriggerPointBoss {
  public:
    engine::Ref<engine::GameObject> minionSpawnLeftPoint, minionSpawnRightPoint;

  protected:
    void PrepareBoss(BaseEnemy& boss) override;
};
