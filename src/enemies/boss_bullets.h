#pragma once

#include "weapons/base_bullet.h"
#include "weapons/ordinary_bullets.h"

// A boss's heavy shot: an ordinary enemy bullet whose impact bursts, shakes the view and booms.
class HeavyBossBullet : public BaseBullet {
  public:
    static constexpr float kShake = 0.3f, kShakeSeconds = 0.5f;
    void SpawnHitEffect() override;

  protected:
    EffectObjectName HitEffect() const override {
        return EffectObjectName::BulletImpactExplodeMedium;
    }
};

template <framework::PoolKind Kind>
class PooledHeavyBossBullet : public HeavyBossBullet {
  protected:
    std::optional<framework::PoolKind> Pool() const override { return Kind; }
};

// The Megatank's plasma gun.
using BulletPlasma = PooledHeavyBossBullet<framework::PoolKind::BulletPlasma>;
// The Megatron's arm cannon.
class BulletBossMegatron : public PooledHeavyBossBullet<framework::PoolKind::BulletMegatron> {
  public:
    BulletBossMegatron() { isDeactiveWhenOutScreen = true, lifeTime = 2; }
};
// The Venom's poison volleys.
using BulletPoisonBossVenom =
    PooledBullet<framework::PoolKind::PoisonVenom, EffectObjectName::ExplosionGas>;
