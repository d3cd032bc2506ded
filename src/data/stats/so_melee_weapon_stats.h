/*
 * Holds the damage, attack speed and critical numbers of one melee weapon level, zero by default,
 * with accessors for readers and a JSON record over the same fields.
 */
#pragma once

#include "engine/json/json.h"

// Per-level stats asset of a melee weapon ("Scriptable Object/Melee Weapon/...").
class SO_MeleeWeaponStats {
  public:
    float Damage() const { return _damage; }
    float AttackTimePerSecond() const { return _attackTimePerSecond; }
    float CriticalRate() const { return _criticalRate; }
    float CriticalDamageBonus() const { return _criticalDamageBonus; }

    float _damage = 0;
    float _attackTimePerSecond = 0;
    float _criticalRate = 0;
    float _criticalDamageBonus = 0;
};
// Keep this list in step with the fields above.
ENGINE_JSON_RECORD(SO_MeleeWeaponStats, _damage, _attackTimePerSecond, _criticalRate,
                   _criticalDamageBonus)
