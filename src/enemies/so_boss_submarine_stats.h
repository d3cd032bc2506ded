#pragma once

#include "engine/json/json.h"
#include "units/so_base_unit_stats.h"

// The submarine boss's per-level numbers: the base unit fields (`_damage` and `_bulletSpeed` are
// its torpedoes'), then its series, marines and ram. "Rage" values apply at or below half health.
class SO_BossSubmarineStats : public SO_BaseUnitStats {
  public:
    int NumberOfBullet() const { return _numberOfBullet; }
    int NumberOfRocket() const { return _numberOfRocket; }
    float TimeDelayRocket() const { return _timeDelayRocket; }
    float RocketSpeed() const { return _rocketSpeed; }
    float RocketDamage() const { return _rocketDamage; }
    int NumberOfMarine() const { return _numberOfMarine; }
    float TimeDelaySpawnMarine() const { return _timeDelaySpawnMarine; }
    int MarineLevel() const { return _marineLevel; }
    float GoreDamage() const { return _goreDamage; }
    int RageNumberOfRocket() const { return _rageNumberOfRocket; }
    float RageRocketDamage() const { return _rageRocketDamage; }
    float RageRocketSpeed() const { return _rageRocketSpeed; }
    int RageNumberOfMarine() const { return _rageNumberOfMarine; }
    int RageMarineLevel() const { return _rageMarineLevel; }
    float RageGoreDamage() const { return _rageGoreDamage; }

    int _numberOfBullet = 0;
    int _numberOfRocket = 0;
    float _timeDelayRocket = 0;
    float _rocketSpeed = 0;
    float _rocketDamage = 0;
    int _numberOfMarine = 0;
    float _timeDelaySpawnMarine = 0;
    int _marineLevel = 1;
    float _goreDamage = 0;
    int _rageNumberOfRocket = 0;
    float _rageRocketDamage = 0;
    float _rageRocketSpeed = 0;
    int _rageNumberOfMarine = 0;
    int _rageMarineLevel = 1;
    float _rageGoreDamage = 0;
};
ENGINE_JSON_RECORD(SO_BossSubmarineStats, BRINDLE_SO_BASE_UNIT_STATS_FIELDS, _numberOfBullet,
                   _numberOfRocket, _timeDelayRocket, _rocketSpeed, _rocketDamage, _numberOfMarine,
                   _timeDelaySpawnMarine, _marineLevel, _goreDamage, _rageNumberOfRocket,
                   _rageRocketDamage, _rageRocketSpeed, _rageNumberOfMarine, _rageMarineLevel,
                   _rageGoreDamage)
