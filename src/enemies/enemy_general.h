#pragma once

#include "enemies/base_armed_enemy.h"

// Shoots at its attack rate without waiting to aim; after timeSwitchGrenade seconds without a
// shot landing on the hero it throws one grenade at where the hero stood, then shoots again.
class EnemyGeneral : public BaseArmedEnemy {
  public:
    static constexpr float kMinAimDistance = 0.7f;

    float timeSwitchGrenade = 3;
    float timeCheckThrowGrenade = 0;

    EnemyGeneral() { tracksAimPoint = true; }

    void Awake() override;
    void SetTarget(BaseUnit* unit) override;
    void TrackAimPoint() override;
    void Attack() override;
    void Die() override;
    void HandleAnimationCompleted(const engine::TrackEntryPtr& entry) override;
    // One of its own shots hit the hero: the grenade waits again.
    void OnShootHitPlayer(const AttackData& hit);
};
