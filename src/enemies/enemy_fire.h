#pragma once

#include <memory>

#include "enemies/base_enemy.h"
#include "enemies/so_enemy_stats.h"

class Fire;

// A flame-thrower: its flame (Fire) burns while the hero is inside its far circle; it walks up
// to a distance of 2–3 units and keeps the flame on him. The flame goes out when the hero leaves,
// when he dies and when the flame-thrower dies.
class EnemyFire : public BaseEnemy {
  public:
    static constexpr float kMinCloseRange = 2.0f, kMaxCloseRange = 3.0f;

    engine::Ref<Fire> fire;

    void Awake() override;
    void LoadStatsAsset() override;
    void SetCloseRange() override;
    void Attack() override;
    // The flame's animation loops on the given track.
    void PlayAnimationShoot(int trackIndex) override;
    void OnUnitGetInFarSensor(BaseUnit& unit) override;
    void OnUnitGetOutFarSensor(BaseUnit& unit) override;
    void OnUnitGetInNearSensor(BaseUnit& unit) override;
    void OnUnitGetOutNearSensor(BaseUnit& unit) override;
    void Renew() override;
    void Die() override;

    const SO_EnemyFireStats* FireStats() const { return asset_.get(); }

  private:
    void FlameOut();
    std::shared_ptr<const SO_EnemyFireStats> asset_;
};
