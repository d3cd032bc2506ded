#pragma once

#include "engine/json/json.h"

// The per-level stats asset of a unit kind (hero, enemy, boss, obstacle), read from a
// "Scriptable Object/..." resource whose keys are the field names. Handed out read-only.
class SO_BaseUnitStats {
  public:
    float Damage() const { return _damage; }
    float BulletSpeed() const { return _bulletSpeed; }
    float HP() const { return _hp; }
    float MoveSpeed() const { return _moveSpeed; }
    float AttackTimePerSecond() const { return _attackTimePerSecond; }
    float CriticalRate() const { return _criticalRate; }                // percent
    float CriticalDamageBonus() const { return _criticalDamageBonus; }  // percent

    float _damage = 0;
    float _bulletSpeed = 0;
    float _hp = 0;
    float _moveSpeed = 0;
    float _attackTimePerSecond = 0;
    float _criticalRate = 0;
    float _criticalDamageBonus = 0;
};
// The base fields, for the records of the kinds that extend these stats.
#define BRINDLE_SO_BASE_UNIT_STATS_FIELDS                                        \
    _damage, _bulletSpeed, _hp, _moveSpeed, _attackTimePerSecond, _criticalRate, \
        _criticalDamageBonus

ENGINE_JSON_RECORD(SO_BaseUnitStats, BRINDLE_SO_BASE_UNIT_STATS_FIELDS)
