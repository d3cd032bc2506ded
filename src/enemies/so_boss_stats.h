#pragma once

#include "engine/json/json.h"
#include "units/so_base_unit_stats.h"

// The per-level stats assets of the bosses: the base unit fields, then each boss's own.
// "Rage" values apply at or below half health.

class SO_BossMegatankStats : public SO_BaseUnitStats {
  public:
    float PlasmaDuration() const { return _plasmaDuration; }
    float RocketDamage() const { return _rocketDamage; }
    float RocketRadius() const { return _rocketRadius; }
    float GoreDamage() const { return _goreDamage; }
    float RageGunDamage() const { return _rageGunDamage; }
    float RageRocketDamage() const { return _rageRocketDamage; }
    float RageGoreDamage() const { return _rageGoreDamage; }
    float RageAttackTimeSecond() const { return _rageAttackTimeSecond; }
    float RageBulletSpeed() const { return _rageBulletSpeed; }

    float _plasmaDuration = 0;
    float _rocketDamage = 0;
    float _rocketRadius = 0;
    float _goreDamage = 0;
    float _rageGunDamage = 0;
    float _rageRocketDamage = 0;
    float _rageGoreDamage = 0;
    float _rageAttackTimeSecond = 0;
    float _rageBulletSpeed = 0;
};
ENGINE_JSON_RECORD(SO_BossMegatankStats, BRINDLE_SO_BASE_UNIT_STATS_FIELDS, _plasmaDuration,
                   _rocketDamage, _rocketRadius, _goreDamage, _rageGunDamage, _rageRocketDamage,
                   _rageGoreDamage, _rageAttackTimeSecond, _rageBulletSpeed)

class SO_BossMegatronStats : public SO_BaseUnitStats {
  public:
    float SmashDamage() const { return _smashDamage; }
    float JumpDamage() const { return _jumpDamage; }

    float _smashDamage = 0;
    float _jumpDamage = 0;
};
ENGINE_JSON_RECORD(SO_BossMegatronStats, BRINDLE_SO_BASE_UNIT_STATS_FIELDS, _smashDamage,
                   _jumpDamage)

class SO_BossVenomStats : public SO_BaseUnitStats {
  public:
    int ShootTimes() const { return _shootTimes; }
    float DelayShootTime() const { return _delayShootTime; }
    float LaserDamage() const { return _laserDamage; }
    float RageLaserDamage() const { return _rageLaserDamage; }
    int RageShootTimes() const { return _rageShootTimes; }
    float RageDamage() const { return _rageDamage; }
    float RageBulletSpeed() const { return _rageBulletSpeed; }

    int _shootTimes = 0;
    float _delayShootTime = 0;
    float _laserDamage = 0;
    float _rageLaserDamage = 0;
    int _rageShootTimes = 0;
    float _rageDamage = 0;
    float _rageBulletSpeed = 0;
};
ENGINE_JSON_RECORD(SO_BossVenomStats, BRINDLE_SO_BASE_UNIT_STATS_FIELDS, _shootTimes,
                   _delayShootTime, _laserDamage, _rageLaserDamage, _rageShootTimes, _rageDamage,
                   _rageBulletSpeed)

class SO_BossProfessorStats : public SO_BaseUnitStats {
  public:
    float SatelliteHp() const { return _satelliteHp; }
    float RotateSpeed() const { return _rotateSpeed; }  // degrees a second
    float ShootDuration() const { return _shootDuration; }
    float EnergyPulseDamage() const { return _energyPulseDamage; }
    // Loaded for completeness: a reinforcement wave always has four enemies.
    int NumberEnemySpawn() const { return _numberEnemySpawn; }
    int EnemyMinLevel() const { return _enemyMinLevel; }
    int EnemyMaxLevel() const { return _enemyMaxLevel; }

    float _satelliteHp = 0;
    float _rotateSpeed = 0;
    float _shootDuration = 0;
    float _energyPulseDamage = 0;
    int _numberEnemySpawn = 0;
    int _enemyMinLevel = 1;
    int _enemyMaxLevel = 1;
};
ENGINE_JSON_RECORD(SO_BossProfessorStats, BRINDLE_SO_BASE_UNIT_STATS_FIELDS, _satelliteHp,
                   _rotateSpeed, _shootDuration, _energyPulseDamage, _numberEnemySpawn,
                   _enemyMinLevel, _enemyMaxLevel)
// The monkey's numbers come in three tiers by health; TierOf picks the tier's value.
class SO_BossMonkeyStats : public SO_BaseUnitStats {
  public:
    float _stoneDamage = 0;
    float _spikeDamage = 0;
    float _spikeSpeed = 0;
    float _spikeDelay = 0;
    int _numberSpikes = 0;
    int _numberMinions = 0;
    int _levelMinions = 1;
    float _hp65_stoneDamage = 0;
    float _hp65_spikeDamage = 0;
    float _hp65_spikeSpeed = 0;
    float _hp65_spikeDelay = 0;
    int _hp65_numberSpikes = 0;
    int _hp65_numberMinions = 0;
    float _hp35_stoneDamage = 0;
    float _hp35_spikeDamage = 0;
    float _hp35_spikeSpeed = 0;
    float _hp35_spikeDelay = 0;
    int _hp35_numberSpikes = 0;
    int _hp35_numberMinions = 0;
};
ENGINE_JSON_RECORD(SO_BossMonkeyStats, BRINDLE_SO_BASE_UNIT_STATS_FIELDS, _stoneDamage,
                   _spikeDamage, _spikeSpeed, _spikeDelay, _numberSpikes, _numberMinions,
                   _levelMinions, _hp65_stoneDamage, _hp65_spikeDamage, _hp65_spikeSpeed,
                   _hp65_spikeDelay, _hp65_numberSpikes, _hp65_numberMinions, _hp35_stoneDamage,
                   _hp35_spikeDamage, _hp35_spikeSpeed, _hp35_spikeDelay, _hp35_numberSpikes,
                   _hp35_numberMinions)
