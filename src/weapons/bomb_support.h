#pragma once

#include <array>

#include "engine/physics/layer_mask.h"
#include "weapons/base_bullet.h"

namespace engine {
class Collider2D;
}

// A bomb dropped from above the view (the bomb-rain skill, the survival bomb strike). It has no
// motion of its own and falls under physics; its first contact sets it off: every unit behind
// the colliders of `layerVictim` within kRadius takes `damage` as a plain amount, once per unit
// however many of its colliders are in reach (at most kMaxVictims colliders are looked at).
class BaseBombSupport : public BaseBullet {
  public:
    static constexpr float kRadius = 2.5f;
    static constexpr int kMaxVictims = 10;
    // Below the view's bottom edge by this much, a bomb that fell into a pit is put away.
    static constexpr float kLostBelowView = 3;

    engine::LayerMask layerVictim;
    float damage = 0;
    std::array<engine::Collider2D*, kMaxVictims> victims{};

    // Stores the damage, moves to `position` under `parent` (kept where it is when null), shows
    // itself and starts falling from rest.
    void Active(engine::Vec2 position, float damage, engine::Transform* parent);
    void Move() override {}
    void TrackingDeactive() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void SpawnHitEffect() override;
    // Hits each unit in reach once (a unit killed by it dies once).
    void Explode();

  protected:
    // A contact the bomb falls through.
    virtual bool PassesThrough(const engine::Collider2D&) const { return false; }
    EffectObjectName HitEffect() const override { return EffectObjectName::ExplosionBomb; }
};

// The bomb-rain skill's bomb: it falls through upper floors ("Ground Upstairs").
class BombSupportSkill final : public BaseBombSupport {
  protected:
    bool PassesThrough(const engine::Collider2D& other) const override;
    std::optional<framework::PoolKind> Pool() const override {
        return framework::PoolKind::SkillBomb;
    }
};

// The survival bomb strike's bomb: any contact sets it off.
class BombSupportSurvival final : public BaseBombSupport {
  protected:
    std::optional<framework::PoolKind> Pool() const override {
        return framework::PoolKind::SupportBomb;
    }
};
