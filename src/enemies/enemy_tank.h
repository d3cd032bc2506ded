#pragma once

#include <string>

#include "enemies/base_enemy.h"

class BaseMuzzle;

// A tank: patrols in long drives, fires a straight shell (BulletTank) at its attack rate while it
// sees the hero, with a muzzle flash and a puff of dust. Vehicles are neither stunned nor reached
// by the hero's melee weapon, and sit on the vehicle layer.
class EnemyTank : public BaseEnemy {
  public:
    static constexpr float kShellSpeed = 5;
    static constexpr float kFirstPatrolDistance = 2;
    static constexpr float kMinPatrolDistance = 2.0f, kMaxPatrolDistance = 4.5f;

    std::string bulletTemplate;
    std::string muzzleTemplate, dustMuzzleTemplate;
    engine::Ref<engine::GameObject> firePoint, muzzlePoint;
    engine::Ref<BaseMuzzle> muzzle, dustMuzzle;  // created on first use

    void Renew() override;
    void SetColliderLayers(bool isActive) override;
    void InitPatrolPoint() override;
    void SetDestinationPatrol(bool isMoveForward) override;
    void Attack() override;
    void ReleaseAttack() override;
    // The turret's recoil layers over the drive.
    void PlayAnimationShoot(int trackIndex) override;
    using BaseEnemy::TakeDamage;
    void TakeDamage(AttackData attackData) override;
    void Die() override;
    void StartDie() override;
    void ActiveMuzzle();

  protected:
    // The straight shell needs a clear line to the hero; the lobbed one does not.
    virtual bool NeedsLineOfSight() const { return true; }
    // The hit of one shell: the asset's damage, from a gun, radius as given.
    AttackData ShellHit(float radius);
};

// A tank whose cannon lobs its shell (BulletTankCannon) on an arc at where the hero stands; the
// shell bursts with a falloff over 1 unit. It needs no line of sight.
class EnemyTankCannon : public EnemyTank {
  public:
    static constexpr float kBlastRadius = 1.0f;

    engine::Vec2 fireDirection{0.7071f, 0.7071f};  // for facing right

    void ReleaseAttack() override;

  protected:
    bool NeedsLineOfSight() const override { return false; }
};
