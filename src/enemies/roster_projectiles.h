#pragma once

#include <array>
#include <string>

#include "engine/physics/layer_mask.h"
#include "weapons/ordinary_bullets.h"

namespace engine {
class Collider2D;
}

// The tank's straight shell: an ordinary enemy bullet with a medium explosion, a camera shake
// and "sfx_explosive".
class BulletTank : public PooledBullet<framework::PoolKind::BulletTank,
                                       EffectObjectName::BulletImpactExplodeMedium> {
  public:
    void SpawnHitEffect() override;
};

// The cannon's lobbed shell: launched on the enemy grenade's ballistic arc at where the hero
// stood, steered a little towards that point as it flies; its first contact bursts it, hurting
// the hero within the hit's radius by distance (full within 0.5 units, 60 % at the rim).
class BulletTankCannon : public BaseBullet {
  public:
    static constexpr int kMaxVictims = 5;
    static constexpr float kTurnRate = 4;  // of the right axis, per second (a vector step)

    std::string soundExplode = "sfx_explosive";
    engine::LayerMask layerVictim;
    engine::Vec2 destinationRocket;
    std::array<engine::Collider2D*, kMaxVictims> victims{};  // scratch of one blast query

    BulletTankCannon();
    void Active(const AttackData& hit, const engine::Transform& startPoint, engine::Vec2 endPoint,
                engine::Vec2 throwDirection);
    void Move() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void SpawnHitEffect() override;

  protected:
    std::optional<framework::PoolKind> Pool() const override {
        return framework::PoolKind::BulletTankCannon;
    }
    EffectObjectName HitEffect() const override {
        return EffectObjectName::BulletImpactExplodeMedium;
    }

  private:
    void Burst();
};

// The spider's shot: it weaves up and down about a straight line and passes through walls and
// enemies; only the hero stops it (or its lifetime and the screen's edge).
class BulletSpider : public BaseBullet {
  public:
    float amplitude = 0.5f;
    float rate = 0.5f;
    engine::Vec2 startPos;

    BulletSpider();
    void Active(const AttackData& hit, const engine::Transform& releasePoint, float moveSpeed,
                engine::Transform* parent = nullptr) override;
    void Move() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

  protected:
    std::optional<framework::PoolKind> Pool() const override {
        return framework::PoolKind::BulletSpider;
    }
};
