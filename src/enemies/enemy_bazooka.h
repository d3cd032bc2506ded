#pragma once

#include "enemies/base_armed_enemy.h"

// Stands its ground and fires homing rockets once aimed, at its attack rate, with no line of
// sight test.
class EnemyBazooka : public BaseArmedEnemy {
  public:
    EnemyBazooka() {
        tracksAimPoint = true;
        behindWeaponOrderOffset = 0;
    }
    void OnUnitGetInFarSensor(BaseUnit& unit) override;
    void Attack() override;
    void HandleAnimationCompleted(const engine::TrackEntryPtr& entry) override;
};
