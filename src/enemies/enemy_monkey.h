#pragma once

#include <string>
#include <vector>

#include "enemies/base_enemy.h"

namespace engine {
class Collider2D;
}

// A great ape: runs at the hero, jumping obstacles, and punches or smashes him with its arm
// (a trigger that hurts only while a blow is under way). Without a target it idles, now and then
// with a roar.
class EnemyMonkey : public BaseEnemy {
  public:
    static constexpr float kMinCloseRange = 0.7f, kMaxCloseRange = 1.2f;

    engine::Ref<engine::Collider2D> colliderArm;
    engine::Ref<engine::GameObject> healthBarLeft, healthBarRight;
    std::string punch, smash, idleNormal, idleRoar;
    std::string eventPunch, eventSmash;
    bool flagAttack = false;

    bool IsAttacking() const { return flagAttack; }

    void Renew() override;
    using BaseEnemy::Active;
    void Active(const EnemySpawnData& spawnData) override;
    void SetCloseRange() override;
    void Attack() override;
    void PlayAnimationMeleeAttack() override;
    void PlayAnimationIdle() override;
    void UpdateTransformPoints() override;
    void HandleAnimationEvent(const engine::TrackEntryPtr& entry, const engine::Event& e) override;
    void HandleAnimationCompleted(const engine::TrackEntryPtr& entry) override;
    // The arm touched the hero during a blow; each blow hurts a unit once.
    void OnArmTouched(BaseUnit& unit);

  private:
    void EnableArm(bool enable);
    std::vector<engine::Ref<BaseUnit>> struck_;  // by the blow under way
};

// The monkey's arm: reports the hero's shapes entering it to its monkey.
class EnemyMonkeyColliderArm : public engine::Component {
  public:
    engine::Ref<EnemyMonkey> monkey;

    void Awake() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};
