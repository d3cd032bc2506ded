#pragma once

#include "engine/core/game_object.h"
#include "weapons/base_bullet.h"

// Bullets that differ from BaseBullet only in their pool and hit effect.
template <framework::PoolKind Kind, EffectObjectName Effect = EffectObjectName::BulletImpactNormal>
class PooledBullet : public BaseBullet {
  protected:
    std::optional<framework::PoolKind> Pool() const override { return Kind; }
    EffectObjectName HitEffect() const override { return Effect; }
};

using BulletUzi = PooledBullet<framework::PoolKind::BulletUzi>;
using BulletMachineGunM4 = PooledBullet<framework::PoolKind::BulletM4>;
using BulletBullpup = PooledBullet<framework::PoolKind::BulletBullpup>;
using BulletFamasGun = PooledBullet<framework::PoolKind::BulletFamas>;
using BulletSpreadGun = PooledBullet<framework::PoolKind::BulletSpread>;
using BulletScarHGun =
    PooledBullet<framework::PoolKind::BulletScarH, EffectObjectName::BulletImpactExplodeSmall>;
using BulletTeslaMini =
    PooledBullet<framework::PoolKind::BulletTeslaMini, EffectObjectName::BulletImpactTeslaMini>;
using BulletPistol = PooledBullet<framework::PoolKind::BulletPistol>;
using BulletRifle = PooledBullet<framework::PoolKind::BulletRifle>;
using BulletSniper =
    PooledBullet<framework::PoolKind::BulletSniper, EffectObjectName::BulletImpactExplodeSmall>;

// Its sprite spins about the view axis while it flies.
class BulletP100 : public PooledBullet<framework::PoolKind::BulletP100> {
  public:
    static constexpr float kSpinDegreesPerSecond = 1000;
    engine::Ref<engine::GameObject> sprite;  // the spinning picture (a child)

    void Move() override;
};

// Passes through units: each of the first three it touches takes the hit, the second 85 % and
// the third 85 % × 70 % of the shot's damage; then it stops. Bodies that are not units neither
// stop it nor count.
class BulletPiercing : public BaseBullet {
  public:
    static constexpr int kMaxVictims = 3;
    static constexpr float kFalloffPerVictim = 0.15f;
    int hitEnemies = 0;

    void Active(const AttackData& hit, const engine::Transform& releasePoint, float moveSpeed,
                engine::Transform* parent = nullptr) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

  protected:
    EffectObjectName HitEffect() const override {
        return EffectObjectName::BulletImpactExplodeSmall;
    }
};
template <framework::PoolKind Kind>
class PooledPiercingBullet : public BulletPiercing {
  protected:
    std::optional<framework::PoolKind> Pool() const override { return Kind; }
};
using BulletAWP = PooledPiercingBullet<framework::PoolKind::BulletAwp>;
using BulletSniperRifle = PooledPiercingBullet<framework::PoolKind::BulletSniperRifle>;

// A short-range blast: every unit it passes takes the hit; it ends after `distance` of travel,
// not at contacts nor at the screen's edge, and shows no impact.
class BulletShotgun : public BaseBullet {
  public:
    float distance = 3;  // template value
    engine::Vec2 startPoint;

    void Active(const AttackData& hit, const engine::Transform& releasePoint, float moveSpeed,
                engine::Transform* parent = nullptr) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void TrackingDeactive() override;

  protected:
    std::optional<framework::PoolKind> Pool() const override {
        return framework::PoolKind::BulletShotgun;
    }
    EffectObjectName HitEffect() const override { return EffectObjectName::None; }
};

// The enemy bazooka's rocket: flies straight for delayBeforeChase seconds, then steers its right
// axis toward the target every delaySeek seconds for at most timeOutChase seconds.
class BulletBazooka : public BaseBullet {
  public:
    float turnSpeed = 3;            // template value
    float delayBeforeChase = 0.3f;  // template value
    float delaySeek = 0.03f;
    float timeOutChase = 2.5f;
    float timer = 0, timerSeek = 0, countTimeOutChase = 0;

    void Move() override;
    void SpawnHitEffect() override;
    void Deactive() override;

  protected:
    std::optional<framework::PoolKind> Pool() const override {
        return framework::PoolKind::BulletBazooka;
    }
    EffectObjectName HitEffect() const override {
        return EffectObjectName::BulletImpactExplodeMedium;
    }
};
