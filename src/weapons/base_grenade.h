#pragma once

#include <array>
#include <memory>
#include <string>

#include "data/stats/so_grenade_stats.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/rigidbody_2d.h"
#include "framework/pooling_controller.h"
#include "units/attack_data.h"
#include "weapons/base_weapon.h"

namespace engine {
class Collider2D;
}

// A thrown grenade: bounces under physics and explodes on touching an enemy, or half a second
// after first touching anything else (the thrower never sets it off). The blast hits every unit
// found within the hit's radius, each with the original damage times its own distance factor:
// full within 0.5 units, 60 % at the rim.
class BaseGrenade : public BaseWeapon {
  public:
    static constexpr int kMaxVictims = 10;
    static constexpr float kFuseSeconds = 0.5f;
    static constexpr float kFullDamageRadius = 0.5f;
    static constexpr float kRimFalloff = 0.4f;  // damage lost at the rim
    static constexpr float kTextHeight = 1.5f;

    std::shared_ptr<const SO_GrenadeStats> baseStats;
    std::string effectTextTemplate;  // the BANG text, optional
    engine::LayerMask layerVictim;
    framework::PoolKind pool = framework::PoolKind::GrenadePlayer;
    std::string grenadeTemplate;  // what Create builds when the pool is empty
    bool isExploding = false;
    AttackData attackData;
    std::array<engine::Collider2D*, kMaxVictims> victims{};  // scratch of one explosion search
    engine::Ref<engine::Rigidbody2D> rigid;

    // The damage factor at a distance from the centre of a blast of that radius.
    static float Falloff(float distance, float radius);

    // Init(level) only loads the asset (BaseEquipment's): throwers read its numbers themselves.
    void ApplyOptions(BaseUnit&) override {}
    void LoadStatsAsset() override;
    void Attack(const AttackData&) override {}

    void Awake() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    // Enemy hit shapes are triggers: touching one counts as touching the enemy.
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    // A grenade of this kind from the pool, else one built from grenadeTemplate.
    BaseGrenade* Create() const;
    // Takes the hit, places itself at the start point under `parent`, shows itself and throws
    // itself with the impulse.
    virtual void Active(const AttackData& hit, engine::Vec2 startPoint, engine::Vec2 throwForce,
                        engine::Transform* parent = nullptr);
    virtual void Deactive();
    virtual void Explode();

  private:
    void Touch(engine::GameObject& other);
};
