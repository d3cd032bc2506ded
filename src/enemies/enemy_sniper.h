#pragma once

#include <memory>

#include "enemies/base_armed_enemy.h"
#include "enemies/so_enemy_stats.h"

class GunEnemyAWP;
class WindBlade;

// Holds its post with a laser-sighted rifle, showing the aiming line while it has a target, and
// draws a knife while the hero is inside its near circle. It does not run at the hero.
class EnemySniper : public BaseArmedEnemy {
  public:
    static constexpr float kMinCloseRange = 0.9f, kMaxCloseRange = 1.25f;
    static constexpr float kMinAimDistance = 0.7f;
    static constexpr float kReadyAfterKnifeSeconds = 1;

    engine::Ref<WindBlade> windEffect;
    bool isUsingGun = true;
    bool flagKnife = false;
    float lastTimeKnife = 0;

    EnemySniper() { tracksAimPoint = true; }

    void Update() override;
    // A sniper never leaves its post to patrol.
    void Idle() override {}
    void LoadStatsAsset() override;
    void SetCloseRange() override;
    void Renew() override;
    void SwitchWeapon(bool useGun);
    void TrackAimPoint() override;
    void OnUnitGetInFarSensor(BaseUnit& unit) override;
    void OnUnitGetOutFarSensor(BaseUnit& unit) override;
    void OnUnitGetInNearSensor(BaseUnit& unit) override;
    void OnUnitGetOutNearSensor(BaseUnit& unit) override;
    void Attack() override;
    void HandleAnimationEvent(const engine::TrackEntryPtr& entry, const engine::Event& e) override;
    void HandleAnimationCompleted(const engine::TrackEntryPtr& entry) override;
    using BaseArmedEnemy::TakeDamage;
    void TakeDamage(AttackData attackData) override;
    void Die() override;

    GunEnemyAWP* Awp() const;
    const SO_EnemySniperStats* SniperStats() const { return asset_.get(); }

  private:
    std::shared_ptr<const SO_EnemySniperStats> asset_;
};
