#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/render/sprite_renderer.h"
#include "framework/pooling_controller.h"

class BaseBullet;
class BaseEnemy;
class BaseMuzzle;

// A gun carried by an enemy: it rides a bone of the enemy's skeleton, flashes at its muzzle and
// releases one bullet of its kind per shot with the owner's plain hit and bullet speed.
class BaseGunEnemy : public engine::Component {
  public:
    engine::Ref<engine::SpriteRenderer> spr;
    engine::Ref<engine::GameObject> firePoint;
    engine::Ref<engine::GameObject> muzzlePoint;
    std::string bulletTemplate;
    framework::PoolKind bulletKind = framework::PoolKind::BulletRifle;
    std::string muzzleTemplate;
    engine::Ref<BaseMuzzle> muzzle;  // created on first use

    // One shot: the muzzle flash, then a bullet.
    virtual void Attack(BaseEnemy& owner);

  protected:
    // Called with each bullet once it is flying.
    virtual void OnBulletReleased(BaseBullet& /*bullet*/, BaseEnemy& /*owner*/) {}

  private:
    void ActiveMuzzle();
};

class GunEnemyRifle : public BaseGunEnemy {
  public:
    GunEnemyRifle();
};

class GunEnemyPistol : public BaseGunEnemy {
  public:
    GunEnemyPistol();
};

// Its rocket homes on the owner's target's body centre.
class GunEnemyBazooka : public BaseGunEnemy {
  public:
    GunEnemyBazooka();

  protected:
    void OnBulletReleased(BaseBullet& bullet, BaseEnemy& owner) override;
};

// The sniper's rifle with its visible aiming line.
class GunEnemyAWP : public BaseGunEnemy {
  public:
    engine::Ref<engine::GameObject> laserAim;

    GunEnemyAWP();
    void ActiveLaserAim(bool isActive);
};
