#pragma once

#include <memory>

#include "units/so_base_unit_stats.h"
#include "units/unit_enums.h"

// The live stats of one unit: the asset's values plus whatever equipment, boosters and
// modifiers added. Owned by its unit, never shared.
class UnitStats {
  public:
    static constexpr float kMinMoveSpeed = 0.2f;

    // Remembers the asset, resets to it and fills the hit points.
    void Init(std::shared_ptr<const SO_BaseUnitStats> asset);
    // Copies the asset's values into every stat but hp. Without an asset every stat is 0.
    void ResetToBaseStats();
    // Adds value to one stat, then floors it (0, or 0.2 for the move speed). No upper clamp.
    void AdjustStats(float value, StatsType type);
    // Overwrites one stat (the game uses it for Hp only); the same floors apply.
    void SetStats(float value, StatsType type);
    float Get(StatsType type) const;

    float Damage() const { return damage; }
    float HP() const { return hp; }
    float MaxHp() const { return maxHp; }
    float MoveSpeed() const { return moveSpeed; }
    float AttackTimePerSecond() const { return attackTimePerSecond; }
    float CriticalRate() const { return criticalRate; }
    float CriticalDamageBonus() const { return criticalDamageBonus; }
    // Seconds between attacks. A unit with no attacks per second never attacks: infinity.
    float AttackRate() const;
    bool CanAttack() const { return attackTimePerSecond > 0; }

    const std::shared_ptr<const SO_BaseUnitStats>& BaseStats() const { return baseStats; }

    float damage = 0;
    float hp = 0;
    float maxHp = 0;
    float moveSpeed = 0;
    float attackTimePerSecond = 0;
    float criticalRate = 0;         // percent
    float criticalDamageBonus = 0;  // percent
    std::shared_ptr<const SO_BaseUnitStats> baseStats;

  private:
    float* Field(StatsType type);
};
