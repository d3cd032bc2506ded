#pragma once

#include <string>

#include "enemies/base_boss.h"
#include "enemies/boss_bullets.h"
#include "enemies/so_boss_stats.h"
#include "engine/render/particle_system.h"
#include "weapons/base_muzzle.h"

class BossMegatronColliderGround;
class BossMegatronWeapon;

// The walking war machine of stage 1.4. It drops into the arena, is presented (campaign), then
// cycles: one or two series from its arm cannon; one or two smashes after walking up to the
// hero; a leap that lands next to the hero behind a warning marker. Its armour cracks at half and
// at a quarter health.
class BossMegatron : public BaseBoss {
  public:
    static constexpr float kSmashReach = 3.5f;
    static constexpr float kFootShare = 0.8f;
    static constexpr float kLeapHeight = 8, kLeapSeconds = 2;
    static constexpr float kLandingSpread = 2, kLandingEdgeMargin = 2;
    static constexpr float kLandingWarnSeconds = 0.85f, kDropSeconds = 0.4f;
    static constexpr float kEntranceDelay = 0.5f, kPresentationDelay = 1;
    static constexpr float kGroundedGainDb = 10;
    static constexpr float kMaxAimDegrees = 35;

    // Authored on the template.
    engine::Ref<engine::GameObject> head, foot;  // hit shapes, enabled once the fight starts
    engine::Ref<BossMegatronColliderGround> colliderCheckGround;
    engine::Ref<BossMegatronWeapon> weapon;
    std::string bulletTemplate, muzzleTemplate;
    engine::Ref<engine::GameObject> muzzlePoint;
    engine::Ref<engine::ParticleSystem> dustMove;
    engine::Ref<engine::GameObject> effectWarningPoint, effectTrailFire;
    std::string idleToShoot, jumpToIdle, jumpAttack, landing;
    std::string skin25, skin50, skin100;
    std::string eventFootStep, eventActiveTrail, eventFly;
    std::string soundAppear, soundMove, soundShoot, soundPreSmash, soundSmash, soundJump,
        soundGrounded;

    // Run-time state.
    engine::Ref<BaseMuzzle> muzzle;
    bool flagMovingEntrance = true;
    bool flagSmash = false, flagShoot = false, flagJump = false;
    int countShoot = 0, totalBulletShoot = 0, countSmash = 0, totalSmash = 0;
    bool IsSmashing = false;

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void LoadStatsAsset() override;
    void Attack() override;
    void Renew() override;
    void UpdateDirection() override;
    void TakeDamage(AttackData attackData) override;
    void TakeDamage(float damage) override;
    void StartDie() override;
    void HandleAnimationStart(const engine::TrackEntryPtr& entry) override;
    void HandleAnimationEvent(const engine::TrackEntryPtr& entry, const engine::Event& e) override;
    void HandleAnimationCompleted(const engine::TrackEntryPtr& entry) override;
    void PlayAnimationMeleeAttack() override;

    void Entrance();
    void ViewInfoBossDone();
    void Landing();
    void ReleaseBullet();
    void ActiveJump();
    void ActiveSmash();
    void ActiveShoot();
    void ActiveGroundCollider(bool isActive);
    void PlayAnimationJump();
    void PlayAnimationPrepareShoot();

    // Where a leap comes down for a hero at `heroX`, kept inside the view's edges.
    float LandingX(float heroX) const;
    float SmashDamage() const;
    float JumpDamage() const;

  private:
    void ApplyDamageSkin();
    void Leap();
    void Grounded();
    std::shared_ptr<const SO_BossMegatronStats> numbers_;
    bool listening_ = false;
    bool presented_ = false;
};

// The smashing arm: while the boss smashes, the hero it meets takes the smash damage (once a
// smash).
class BossMegatronWeapon : public engine::Component {
  public:
    engine::Ref<BossMegatron> boss;
    bool hasHit = false;

    void Awake() override;
    void OnEnable() override { hasHit = false; }
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

// The underside during a leap's drop: the hero under it takes the landing damage and is knocked
// down; then it hides.
class BossMegatronColliderGround : public engine::Component {
  public:
    static constexpr float kKnockDownSeconds = 1.5f;
    engine::Ref<BossMegatron> boss;

    void Awake() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

// The feet as a hit area of their own: registered under their own object while shown, they pass
// 80 % of a hit on to the boss.
class BossMegatronFoot : public BaseUnit {
  public:
    engine::Ref<BossMegatron> boss;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void TakeDamage(AttackData attackData) override;
    void TakeDamage(float damage) override;
    bool IsFinalBoss() const override { return true; }
    bool IsEffectMeleeWeapon() const override { return false; }
};
