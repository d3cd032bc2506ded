#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "data/stats/so_melee_weapon_stats.h"
#include "engine/core/math.h"
#include "weapons/base_weapon.h"
#include "weapons/weapon_enums.h"

namespace engine {
class SkeletonAnimation;
class Transform;
}  // namespace engine
class WindBlade;

// The knife, pan or guitar: numbers for the hero's melee hits, the swing effect and the WHAM
// text over a felled enemy. The hero's swing animation decides when the blow lands.
class BaseMeleeWeapon : public BaseWeapon {
  public:
    std::shared_ptr<const SO_MeleeWeaponStats> baseStats;
    engine::Ref<WindBlade> windEffect;  // optional
    MeleeWeaponType type = MeleeWeaponType::Knife;
    std::string effectTextTemplate;  // the WHAM text
    std::string statsPath;           // per-level asset pattern, "{0}" = level

    // Stores the level, loads the asset the first time, copies its numbers.
    void Init(int level) override;
    void LoadStatsAsset() override;
    void Attack(const AttackData&) override {}
    // Shows or hides the swing effect.
    virtual void ActiveEffect(bool isActive);
    // Makes the swing effect follow a bone of the wielder's skeleton.
    virtual void InitEffect(engine::SkeletonAnimation& skeleton, std::string_view boneName);
    // A pooled WHAM text at the position under the parent.
    virtual void SpawnEffectText(engine::Vec2 position, engine::Transform* parent);
    // Seconds between swings; +infinity when the weapon never swings.
    float SwingInterval() const;
};

// The three melee weapons differ only in their asset path, set by their templates.
using Knife = BaseMeleeWeapon;
using Pan = BaseMeleeWeapon;
using Guitar = BaseMeleeWeapon;
