/*
 * These are plain data records: each class adds fields that stay 0 until they are filled in, and
 * read-only getters for game code. The ENGINE_JSON_RECORD line after each class lists the fields
 * of its record by hand, with the shared base unit fields first.
 */
#pragma once

#include "engine/json/json.h"
#include "units/so_base_unit_stats.h"

// The extended per-level stats assets of enemy kinds: the base unit fields, then their own.

// Kinds that throw or fire a blast projectile (general, grenadier, bomber).
class SO_EnemyHasProjectileStats : public SO_BaseUnitStats {
  public:
    float ProjectileDamage() const { return _projectileDamage; }
    float ProjectileDamageRadius() const { return _projectileDamageRadius; }

    float _projectileDamage = 0;
    float _projectileDamageRadius = 0;
};
// The field list stands apart from the class body, so a field that is added, renamed or removed
// above must be changed here too.
ENGINE_JSON_RECORD(SO_EnemyHasProjectileStats, BRINDLE_SO_BASE_UNIT_STATS_FIELDS, _projectileDamage,
                   _projectileDamageRadius)

class SO_EnemyHelicopterStats : public SO_EnemyHasProjectileStats {
  public:
    float ProjectileSpeed() const { return _projectileSpeed; }
    int NumberOfProjectilePerShot() const { return _numberOfProjectilePerShot; }

    float _projectileSpeed = 0;
    int _numberOfProjectilePerShot = 0;
};
// The two projectile fields of the parent class are named again, because the shared macro stands
// for the base unit fields and the parent's own list is not reused.
ENGINE_JSON_RECORD(SO_EnemyHelicopterStats, BRINDLE_SO_BASE_UNIT_STATS_FIELDS, _projectileDamage,
                   _projectileDamageRadius, _projectileSpeed, _numberOfProjectilePerShot)

class SO_EnemySniperStats : public SO_BaseUnitStats {
  public:
    float KnifeDamage() const { return _knifeDamage; }
    float KnifeAttackTimePerSecond() const { return _knifeAttackTimePerSecond; }

    float _knifeDamage = 0;
    float _knifeAttackTimePerSecond = 0;
};
ENGINE_JSON_RECORD(SO_EnemySniperStats, BRINDLE_SO_BASE_UNIT_STATS_FIELDS, _knifeDamage,
                   _knifeAttackTimePerSecond)

class SO_EnemyFireStats : public SO_BaseUnitStats {
  public:
    float TimeApplyDamage() const { return _timeApplyDamage; }
    float SlowPercent() const { return _slowPercent; }

    float _timeApplyDamage = 0;
    float _slowPercent = 0;
};
ENGINE_JSON_RECORD(SO_EnemyFireStats, BRINDLE_SO_BASE_UNIT_STATS_FIELDS, _timeApplyDamage,
                   _slowPercent)
