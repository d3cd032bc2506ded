#pragma once

#include "weapons/base_bullet.h"

// A falling explosive (the enemy bomber's, the bomb skill's and the survival support's): pushed
// once in a random direction with a spin, then left to gravity. Its first contact ends it as an
// ordinary bullet's does, with the bomb explosion, a camera shake and "sfx_explosive".
class Bomb : public BaseBullet {
  public:
    static constexpr float kPushForce = 1000, kTorque = 250;
    framework::PoolKind pool = framework::PoolKind::BulletBomb;  // which bomb pool it returns to

    void Active(const AttackData& hit, const engine::Transform& releasePoint, float moveSpeed,
                engine::Transform* parent = nullptr) override;
    void Move() override {}
    void SpawnHitEffect() override;

  protected:
    std::optional<framework::PoolKind> Pool() const override { return pool; }
    EffectObjectName HitEffect() const override { return EffectObjectName::ExplosionBomb; }
};
