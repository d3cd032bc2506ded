#pragma once

#include "data/gun_ids.h"
#include "weapons/special_gun.h"

// The special guns that release projectiles of their own through the hero's cadence (Attack →
// ReleaseBullet); one round per projectile released.

// A growing fireball that burns what it passes and ends at the asset's distance.
class GunFireBall : public SpecialGun<GunId::FireBall, SO_GunFireBallStats> {
  public:
    void ReleaseBullet(const AttackData& attackData) override;
};

// Rockets that hop to the ready point above the gun, then home on the nearest enemy.
class GunRocketChaser : public SpecialGun<GunId::RocketChaser, SO_GunRocketChaserStats> {
  public:
    engine::Ref<engine::GameObject> rocketReadyPosition;

    void ReleaseBullet(const AttackData& attackData) override;
};

// A bullet that bursts into five fragments on its first unit.
class GunSplit : public SpecialGun<GunId::Split, SO_GunSplitStats> {
  public:
    void ReleaseBullet(const AttackData& attackData) override;
};

// The charged energy ball. Pressing fire starts a charge (a repeated press while charging is
// ignored); releasing fires a ball charged p = clamp(charged / _chargeTime, 0.5, 1), and a charge
// that completes fires a full ball and starts over. p scales the ball's damage, speed and size.
// A ball leaves only when the hero's cadence has armed a shot (Attack arms one); a release with
// nothing armed fires nothing and spends nothing.
class GunKamePower : public SpecialGun<GunId::KamePower, SO_GunKamePowerStats> {
  public:
    static constexpr float kMinCharge = 0.5f;

    engine::Ref<engine::GameObject> chargeEffect;        // optional
    engine::Ref<engine::AudioSource> audioSourceCharge;  // optional
    std::string chargeSound;
    float timerCharge = 0;
    bool isCharging = false;
    bool isReadyShoot = false;

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    // Arms one shot (the hero's cadence); it leaves on release or a completed charge.
    void Attack(const AttackData& attackData) override;
    float ChargeTime() const { return stats ? stats->ChargeTime() : 0; }
    // The charge share a release now would fire with.
    float ReleasePercent() const;

  private:
    void StartCharge();
    void StopCharge();
    void ReleaseShot(float percent);
};
