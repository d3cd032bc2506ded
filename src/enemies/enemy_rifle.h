#pragma once

#include "enemies/base_armed_enemy.h"

// The rifleman: closes in, and fires once aimed, in line of sight and at its attack rate.
class EnemyRifle : public BaseArmedEnemy {
  public:
    EnemyRifle() { tracksAimPoint = true; }
    void Attack() override { StandardShootingStep(); }
    void Die() override;
};
