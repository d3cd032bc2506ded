#pragma once

#include <string>
#include <vector>

#include "enemies/base_armed_enemy.h"

class WindBlade;

// Runs at the hero, jumping obstacles, and swings its knife at every unit inside its near
// sensor. On the lab map (skin 2) it carries a shield and uses the shield animation set.
class EnemyKnife : public BaseArmedEnemy {
  public:
    static constexpr float kMinCloseRange = 1.0f, kMaxCloseRange = 1.6f;

    engine::Ref<WindBlade> windEffect;
    std::string jumpForward;
    std::string idleShield, meleeAttackShield, walkShield, runShield;
    std::vector<std::string> dieShieldAnimationNames;
    bool flagKnife = false;

    void InitSkin() override;
    void SetCloseRange() override;
    void Renew() override;
    using BaseArmedEnemy::Active;
    void Active(const EnemySpawnData& spawnData) override;
    void Attack() override;
    void Die() override;
    void HandleAnimationEvent(const engine::TrackEntryPtr& entry, const engine::Event& e) override;
    void HandleAnimationCompleted(const engine::TrackEntryPtr& entry) override;
};
