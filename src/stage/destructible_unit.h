#pragma once

#include <memory>

#include "engine/physics/layer_mask.h"
#include "engine/render/sprite_renderer.h"
#include "units/base_unit.h"
#include "units/effect_object_name.h"

// A breakable prop (crate, barrel): a unit that bullets and blasts find through the registry.
// It loses hit points to plain damage, blinks red when hit and breaks with an effect; an
// explosive one blasts the enemies and breakables within one unit as it goes, never the hero.
class DestructibleUnit : public BaseUnit {
  public:
    static constexpr float kBlastRadius = 1;
    static constexpr int kMaxBlastVictims = 5;
    static constexpr float kBlinkSeconds = 0.1f;
    static constexpr float kShakeAmount = 0.15f, kShakeSeconds = 0.3f;

    bool isDealDamageAround = false;
    engine::LayerMask layerVictimExplode;
    EffectObjectName destructEffect = EffectObjectName::WoodBoxBroken;
    float yOffsetSpawnEffect = 0;
    engine::Ref<engine::SpriteRenderer> render;
    bool isBlinkingEffect = false;

    void Start() override;
    void TakeDamage(AttackData attackData) override;
    void TakeDamage(float damage) override;
    void EffectTakeDamage() override;
    void Die() override;

  private:
    void LoseHp(float damage);
    void BlastAround();
    engine::Routine Blink();
    // Set while the death blast is delivered: the prop is not dead yet (its blast still counts)
    // but ignores hits, so two barrels blasting each other end there.
    bool isBreaking_ = false;
};
