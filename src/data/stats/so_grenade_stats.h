/*
 * Holds the numbers of one grenade level as plain fields that start at zero, with read-only
 * accessors beside them and a JSON record that names the fields.
 */
#pragma once

#include "engine/json/json.h"

// Per-level stats asset of a grenade ("Scriptable Object/Grenade/...").
class SO_GrenadeStats {
  public:
    float Damage() const { return _damage; }
    float Radius() const { return _radius; }
    float Cooldown() const { return _cooldown; }  // seconds between throws
    float CriticalRate() const { return _criticalRate; }
    float CriticalDamageBonus() const { return _criticalDamageBonus; }

    float _damage = 0;
    float _radius = 0;
    float _cooldown = 0;
    float _criticalRate = 0;
    float _criticalDamageBonus = 0;
};
// A new field has to be listed here too, or the record does not cover it.
ENGINE_JSON_RECORD(SO_GrenadeStats, _damage, _radius, _cooldown, _criticalRate,
                   _criticalDamageBonus)
