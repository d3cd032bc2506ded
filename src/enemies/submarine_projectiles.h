#pragma once

#include <string>

#include "weapons/base_bullet.h"

// What the submarine fires: an enemy shot whose impact bursts, shakes the view a little and
// plays `soundExplode`.
class SubmarineWarhead : public BaseBullet {
  public:
    static constexpr float kShake = 0.15f, kShakeSeconds = 0.35f;
    std::string soundExplode = "sfx_explosive";
    void SpawnHitEffect() override;

  protected:
    EffectObjectName HitEffect() const override {
        return EffectObjectName::BulletImpactExplodeMedium;
    }
};

// A rocket from the deck that homes on the point where the hero stood when it left, turning by
// at most `turnSpeed` a second; it bursts on the first thing it meets or at that point.
class RocketBossSubmarine : public SubmarineWarhead {
  public:
    static constexpr float kArrival = 0.2f;
    float turnSpeed = 4;
    std::string soundMoving;
    engine::Vec2 destination;

    void Active(const AttackData& hit, const engine::Transform& releasePoint,
                engine::Vec2 destination, float moveSpeed, engine::Transform* parent = nullptr);
    void Move() override;

  protected:
    std::optional<framework::PoolKind> Pool() const override {
        return framework::PoolKind::RocketSubmarine;
    }
};

// A torpedo running straight along the water from the bow.
class Torpedo : public SubmarineWarhead {
  protected:
    std::optional<framework::PoolKind> Pool() const override {
        return framework::PoolKind::Torpedo;
    }
};
