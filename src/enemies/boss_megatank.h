#pragma once

#include <optional>
#include <string>

#include "enemies/base_boss.h"
#include "enemies/boss_bullets.h"
#include "enemies/so_boss_stats.h"
#include "weapons/base_muzzle.h"

class BossMegatankColliderWheel;

// The heavy tank of stage 1.8. It rolls in to its base, then cycles: a lobbed cannon rocket; a hit
// on the hero, or a miss within 2 units, turns to the plasma gun for `_plasmaDuration` seconds; a
// far miss turns to a charge across the arena (three in a row below half health), then plasma;
// then the cannon again.
class BossMegatank : public BaseBoss {
  public:
    static constexpr float kEntrySeconds = 3;
    static constexpr float kChargeSeconds = 1;
    static constexpr float kNearMiss = 2;
    static constexpr int kRageCharges = 3;

    // Authored on the template.
    std::string bulletPlasmaTemplate, rocketTemplate, muzzlePlasmaTemplate, dustMuzzleTemplate;
    engine::Ref<BossMegatankColliderWheel> colWheel;
    engine::Ref<engine::GameObject> aimPlasma, firePointPlasma, muzzlePointPlasma;
    engine::Ref<engine::GameObject> aimCannon, firePointCannon, muzzlePointCannon;
    engine::Vec2 defaultAimGunPosition;
    engine::Vec2 cannonFireDirection{1, 1};  // for facing right
    std::string cannonShoot, gunShoot, preGore, gore1, gore2, goreToIdle;
    std::string soundPregore, soundGore, soundPlasma, soundCannon;
    // The plasma gun's angle offset in degrees: the barrel's direction against the fire point's
    // right axis (0 when the rig's barrel lies along it).
    float Angle = 50;

    // Run-time state.
    engine::Ref<BaseMuzzle> muzzlePlasma, dustMuzzle;
    bool isMovingToBase = true;
    bool flagCannon = true;
    bool flagPlasma = false;
    engine::Vec2 destinationGore;
    float countGunPlasma = 0;
    int countGoreTime = 0;

    void Start() override;
    void Update() override;
    void LoadStatsAsset() override;
    void Attack() override;
    void Renew() override;
    void UpdateDirection() override;
    void HandleAnimationEvent(const engine::TrackEntryPtr&, const engine::Event&) override {}
    void HandleAnimationCompleted(const engine::TrackEntryPtr& entry) override;

    void MoveToBase();
    void UpdateAimPlasma();
    void PlayAnimationGunPlasma();
    void ShootPlasma();
    void ShootCannon(const engine::Transform& startPoint, const engine::Transform& endPoint);
    void OnCannonHitPlayer();
    void OnCannonMissPlayer();
    void ActiveCannon();
    void ActivePlasma();
    void ActiveGore();

    // The boss's own numbers at its current health.
    float GunDamage() const;
    float RocketDamage() const;
    float GoreDamage() const;
    float PlasmaInterval() const;
    float PlasmaSpeed() const;

  private:
    void StartCharge();
    void EndCharge();
    void ActivateFlash(engine::Ref<BaseMuzzle>& flash, const std::string& templatePath,
                       engine::GameObject* point);
    const SO_BossMegatankStats* Numbers() const { return numbers_.get(); }
    std::shared_ptr<const SO_BossMegatankStats> numbers_;
    bool listening_ = false;
};

// The cannon's lobbed rocket: a ballistic flight to where the hero stood. Its first contact ends
// it and tells its boss whether the hero was hit; leaving the view without a contact counts as a
// miss, so the boss never waits for it.
class RocketBossMegatank : public BaseBullet {
  public:
    std::string soundExplode;
    bool isHitPlayer = false;
    engine::Vec2 destinationRocket;
    engine::Vec2 velocity;

    RocketBossMegatank() { isDeactiveWhenOutScreen = true, lifeTime = 2; }
    void Active(const AttackData& hit, const engine::Transform& startPoint,
                const engine::Transform& endPoint, engine::Vec2 throwDirection);
    void Move() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void Deactive() override;
    // The launch speed along `direction` that lands a shell from `from` on `to` under gravity g;
    // the flattest workable speed when no lob along that direction reaches.
    static float LaunchSpeed(engine::Vec2 from, engine::Vec2 to, engine::Vec2 direction, float g);

  protected:
    std::optional<framework::PoolKind> Pool() const override {
        return framework::PoolKind::RocketMegatank;
    }
    EffectObjectName HitEffect() const override { return EffectObjectName::ExplosionBomb; }

  private:
    void Explode();
    bool outcomePosted_ = true;
};

// The wheels' hit area, shown only during a charge: the hero it runs into takes the charge damage
// and is knocked down; then it hides, so one charge hurts once.
class BossMegatankColliderWheel : public engine::Component {
  public:
    static constexpr float kKnockDownSeconds = 1.5f;
    std::string soundHit;
    engine::Ref<BossMegatank> boss;

    void Awake() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};
