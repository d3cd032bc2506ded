#pragma once

#include <string>
#include <vector>

#include "enemies/base_enemy.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/layer_mask.h"
#include "engine/render/line_renderer.h"
#include "weapons/base_bullet.h"
#include "weapons/ordinary_bullets.h"

class BossProfessor;

// One satellite of the professor's ring: a child of the boss that the hero's bullets can hit (it
// is a unit of its own in the registry). It fires along its own right axis when the boss says so,
// and once destroyed it hangs dark in its death pose until the boss goes.
class BossProfessorSatellite : public BaseEnemy {
  public:
    std::string die = "die", preShoot = "preShoot", shootAnimation = "shoot";
    engine::Ref<BossProfessor> boss;
    float hp = 0;
    bool isShooting = false;

    void Awake() override;
    void Update() override {}
    void LateUpdate() override {}
    void Renew() override {}
    void Init();
    void Shoot();
    void ReleaseAttack() override;
    void Die() override;
    void Deactive() override;
    void TakeDamage(AttackData attackData) override;
    void TakeDamage(float damage) override;
    float HpPercent() const override;
    bool IsEffectMeleeWeapon() const override { return false; }
    void HandleAnimationEvent(const engine::TrackEntryPtr& entry, const engine::Event& e) override;
    void HandleAnimationCompleted(const engine::TrackEntryPtr& entry) override;

    // Alive and hittable.
    bool IsUp() const { return !isDead && hittable_; }

  private:
    void SetHittable(bool on);
    bool hittable_ = false;
};

// A satellite's shot: an ordinary enemy bullet that leaves after two seconds or off screen.
class BulletBossProfessor : public PooledBullet<framework::PoolKind::BulletProfessor> {
  public:
    BulletBossProfessor() { isDeactiveWhenOutScreen = true, lifeTime = 2; }
};

// The professor's energy pulse: a beam from `castPoint` down to `destinationPoint` whose end
// glows where it meets the first thing on `collisionMask`. Whoever stands in its body (the pulse
// collider) takes the pulse damage every 0.3 s.
class BossProfessorEnergyPulse : public engine::Component {
  public:
    static constexpr float kDamageSeconds = 0.3f;

    engine::Ref<engine::GameObject> hitEffect;
    engine::LayerMask collisionMask;
    engine::Ref<engine::GameObject> castPoint, destinationPoint;
    engine::Ref<engine::LineRenderer> beam;
    struct Hit {
        engine::Ref<engine::Collider2D> collider;
        engine::Vec2 point;
    } hit;
    std::vector<engine::Ref<BaseUnit>> pulseVictims;
    float timerApplyDamage = 0;
    engine::Ref<BossProfessor> boss;

    void Start() override;
    void OnDisable() override;
    void LateUpdate() override;
    void ApplyDamage();
    void Active(bool isActive);
    // Contacts of the pulse's body: a unit stays a victim while any of its shapes is inside.
    void Enter(BaseUnit& unit);
    void Exit(BaseUnit& unit);

  private:
    std::vector<int> contacts_;  // per victim, its shapes inside
};

// The body of the pulse: the hero walking into it becomes a victim until he walks out.
class BossProfessorColliderPulse : public engine::Component {
  public:
    engine::Ref<BossProfessorEnergyPulse> pulse;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
};
