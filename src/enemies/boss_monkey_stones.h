#pragma once

#include <optional>
#include <string>

#include "weapons/base_bullet.h"

// A stone lobbed at where the hero stood: a ballistic flight that breaks on its first contact,
// hurting the hero if it is him.
class LobbedStone : public BaseBullet {
  public:
    std::string soundMoving;
    engine::Vec2 destination;
    engine::Vec2 velocity;

    LobbedStone() { isDeactiveWhenOutScreen = true, lifeTime = 2; }
    void Active(const AttackData& hit, const engine::Transform& startPoint,
                const engine::Transform& endPoint, engine::Vec2 throwDirection);
    void Move() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void Deactive() override;

  protected:
    EffectObjectName HitEffect() const override { return EffectObjectName::StoneBrokenMedium; }
    virtual float ShakeAmount() const = 0;
    virtual float ShakeSeconds() const = 0;
    virtual const std::string& BreakSound() const;
};

// The boss's heavy stone.
class StoneBossMonkey : public LobbedStone {
  public:
    std::string soundBreak = "sfx_explosive";

  protected:
    std::optional<framework::PoolKind> Pool() const override {
        return framework::PoolKind::StoneMonkey;
    }
    float ShakeAmount() const override { return 0.15f; }
    float ShakeSeconds() const override { return 0.35f; }
    const std::string& BreakSound() const override { return soundBreak; }
};

// A minion's smaller stone.
class StoneBossMonkeyMinion : public LobbedStone {
  protected:
    std::optional<framework::PoolKind> Pool() const override {
        return framework::PoolKind::StoneMonkeyMinion;
    }
    float ShakeAmount() const override { return 0.1f; }
    float ShakeSeconds() const override { return 0.2f; }
};
